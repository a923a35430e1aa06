// Random numbers: determinism per seed, ranges and their ends, points in the unit disc and ball.
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<float> Draw(Random& rng, int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) out.push_back(rng.value());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(1234);
  Random b(1234);
  Random c(1235);
  const std::vector<float> first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));
  a.InitState(1234);
  EXPECT_EQ(Draw(a, 50), first);
  // The shared source is a source like any other once seeded.
  Random::Shared().InitState(1234);
  EXPECT_EQ(Draw(Random::Shared(), 50), first);
}

TEST(RandomTest, RangesKeepToTheirEnds) {
  Random rng(7);
  int counts[6] = {};
  for (int i = 0; i < 6000; ++i) {
    const int die = rng.Range(1, 7);
    ASSERT_GE(die, 1);
    ASSERT_LE(die, 6);
    ++counts[die - 1];
    const int reversed = rng.Range(5, 2);  // (2, 5]
    ASSERT_GT(reversed, 2);
    ASSERT_LE(reversed, 5);
    const float f = rng.Range(-2.0f, 3.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 3.0f);
    const float v = rng.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  for (int count : counts) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
  EXPECT_EQ(rng.Range(4, 4), 4);
  EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(rng.Range(0, 1), 0);
    const int wide = rng.Range(INT_MIN, INT_MAX);  // no overflow at the extremes
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(RandomTest, PointsFallInsideTheUnitDiscAndBall) {
  Random rng(99);
  Vector3 sum;
  int outer_half = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const Vector2 p = rng.insideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-6f);
    const Vector3 q = rng.insideUnitSphere();
    ASSERT_LE(q.sqrMagnitude(), 1.0f + 1e-6f);
    sum += q;
    if (q.magnitude() > 0.7937f) ++outer_half;  // the outer shell holding half the volume
  }
  EXPECT_LT((sum / n).magnitude(), 0.05f);
  EXPECT_GT(outer_half, n * 45 / 100);
  EXPECT_LT(outer_half, n * 55 / 100);
}

}  // namespace
}  // namespace engine
