/*
 * Sets the counter to its largest value, steps it once, expects the smallest and restores the
 * saved value.
 */
#include "delivery/SceneVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneVersionTest, WrapsAroundAndOnlyEqualityCounts) {
  const int32_t saved = SceneVersion::version;
  SceneVersion::version = INT32_MAX;
  SceneVersion::Update();
  EXPECT_EQ(SceneVersion::CurrentVersion(), INT32_MIN);
  SceneVersion::version = saved;
}

}  // namespace
