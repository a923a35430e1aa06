// Rectangles: edges, containment and overlap, including inverted rectangles.
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks Rect with small whole-number edges that floats hold exactly, so most comparisons need no
// tolerance. The containment and overlap tables run each case twice, against an upright and an
// inverted rectangle or with the two operands swapped.
TEST(RectTest, EdgesAndDerivedPoints) {
  const Rect r{10, 20, 100, 50};
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.xMax(), 110.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.yMax(), 70.0f);
  EXPECT_TRUE((r.center().Equals(Vector2{60, 45})));
  EXPECT_TRUE((r.size().Equals(Vector2{100, 50})));
  EXPECT_TRUE((r.position().Equals(Vector2{10, 20})));
  EXPECT_TRUE(Rect::MinMaxRect(10, 20, 110, 70) == r);
}

TEST(RectTest, ContainsTakesMinEdgesAndLeavesMaxEdges) {
  const Rect r{0, 0, 100, 50};
  // The same area as r written from the far corner: xMin() is 100 and xMax() is 0, so without
  // allow_inverse no x passes both tests.
  const Rect inverted{100, 50, -100, -50};
  struct Case {
    Vector2 p;
    bool inside;
  } cases[] = {
      {{0, 0}, true},    {{50, 25}, true},   {{100, 10}, false}, {{10, 50}, false},
      {{-0.01f, 10}, false}, {{99.99f, 49.99f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.Contains(c.p), c.inside);
    EXPECT_FALSE(inverted.Contains(c.p));
    EXPECT_EQ(inverted.Contains(c.p, true), c.inside);
  }
  EXPECT_TRUE((r.Contains(Vector3{50, 25, -100})));  // z ignored
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  const Rect r{0, 0, 100, 50};
  struct Case {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{90, 40, 20, 20}, true},  {{100, 0, 10, 10}, false}, {{0, 50, 10, 10}, false},
      {{10, 10, 5, 5}, true},    {{-10, -10, 200, 200}, true}, {{200, 0, 10, 10}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    // Overlap is symmetric, so swapping the operands must not change the answer.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
  const Rect inverted{110, 60, -20, -20};  // spans (90, 40)..(110, 60)
  // As written, xMin() is 110, not below r's xMax() of 100; normalized, it starts at 90 and shares
  // a 10 by 10 corner.
  EXPECT_FALSE(r.Overlaps(inverted));
  EXPECT_TRUE(r.Overlaps(inverted, true));
}

}  // namespace
}  // namespace engine
