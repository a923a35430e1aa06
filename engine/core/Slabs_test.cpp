// Slab slots: one size's fresh slots in address order, freed slots reused first, large
// sizes passed to the global allocator.
#include "engine/core/Slabs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

TEST(SlabsTest, FreshSlotsFollowOneAnotherAndFreedOnesComeBackFirst) {
  constexpr std::size_t size = 1930;  // a size class nothing else uses: 1936-byte slots
  auto* a = static_cast<char*>(Slabs::Allocate(size));
  auto* b = static_cast<char*>(Slabs::Allocate(size));
  auto* c = static_cast<char*>(Slabs::Allocate(size));
  EXPECT_EQ(b - a, 1936);
  EXPECT_EQ(c - b, 1936);
  std::memset(b, 0x5a, size);  // the whole slot is usable
  Slabs::Free(b, size);
  EXPECT_EQ(Slabs::Allocate(size), b);
  Slabs::Free(a, size);
  Slabs::Free(b, size);
  Slabs::Free(c, size);
}

TEST(SlabsTest, LargeSizesGoToTheGlobalAllocator) {
  for (std::size_t size : {Slabs::kLargest + 1, Slabs::kLargest * 4}) {
    void* p = Slabs::Allocate(size);
    ASSERT_NE(p, nullptr);
    std::memset(p, 0, size);
    Slabs::Free(p, size);
  }
}

}  // namespace
}  // namespace engine
