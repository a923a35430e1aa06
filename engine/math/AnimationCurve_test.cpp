// Animation curves: Hermite evaluation at and between keys, clamping, key editing.
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Checks curve evaluation against hand-worked values at listed times, and key editing through the
// returned indices and the keys left behind. Tabled values go through a helper with a tolerance of
// 1e-5, while the identity and remembered-segment tests ask for exact equality. The editing tests
// apply a sequence of changes to one curve, so each expectation depends on the edits above it. Key
// counts are varied on purpose, since short and long curves must give the same results after any
// change.
struct Sample {
  float time, value;
};

// EXPECT_NEAR does not stop the test, so the whole table runs and each failure names its own time.
void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) {
    EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at t=" << s.time;
  }
}

TEST(AnimationCurveTest, LinearIsAStraightLineClampedOutside) {
  // The slope is (20 - 10) / (3 - 1) = 5, so 1.5 gives 10 + 0.5 * 5 = 12.5. Times before 1 hold 10
  // and times after 3 hold 20.
  const AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 20);
  EXPECT_EQ(curve.length(), 2);
  ExpectSamples(curve, {{1, 10}, {3, 20}, {2, 15}, {1.5f, 12.5f}, {2.9f, 19.5f}, {0, 10}, {-100, 10}, {4, 20}});
}

TEST(AnimationCurveTest, EaseInOutIsFlatAtBothEnds) {
  const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Flat Hermite ends give the smoothstep polynomial.
  ExpectSamples(curve, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
  // 3t^2 - 2t^3 is about 0.0003 here, far below the straight line's 0.01.
  EXPECT_LT(curve.Evaluate(0.01f), 0.01f);  // eases in
}

TEST(AnimationCurveTest, TangentsScaleWithTheSpanBetweenKeys) {
  // Out 2 then in -2 across a span of 2: the bump peaks at 1 in the middle.
  const AnimationCurve bump{Keyframe{0, 0, 0, 2}, Keyframe{2, 0, -2, 0}};
  // Tangents are slopes per unit of time, so the span of 2 turns them into 4 and -4 on the 0..1
  // parameter. At time 0.5 the parameter is 0.25 and the sum is 4 * 0.140625 + 4 * 0.046875 =
  // 0.75.
  ExpectSamples(bump, {{0, 0}, {1, 1}, {2, 0}, {0.5f, 0.75f}});
  // The middle key arrives with slope 1 and leaves with slope 0, so the first piece is a line and
  // the second is flat at 1.
  const AnimationCurve three{Keyframe{0, 0, 0, 1}, Keyframe{1, 1, 1, 0}, Keyframe{2, 1, 0, 0}};
  ExpectSamples(three, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1}, {3, 1}});
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // One infinite tangent on either side of a piece is enough: the first piece is held by the
  // outgoing tangent of its left key, the second by the incoming tangent of its right key. The
  // jump happens exactly at the later key's time.
  const AnimationCurve stepped{Keyframe{0, 1, 0, inf}, Keyframe{1, 5, 0, 0}, Keyframe{2, 9, inf, 0}};
  ExpectSamples(stepped, {{0, 1}, {0.99f, 1}, {1, 5}, {1.5f, 5}, {2, 9}});
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  ExpectSamples(AnimationCurve{}, {{0, 0}, {5, 0}});
  // Both ends fall on time 2, so the curve collapses to one key that keeps the first value, 7, and
  // is constant.
  ExpectSamples(AnimationCurve::Linear(2, 7, 2, 9), {{0, 7}, {2, 7}, {5, 7}});
  EXPECT_EQ(AnimationCurve::Linear(2, 7, 2, 9).length(), 1);
}

TEST(AnimationCurveTest, KeysStaySortedAndTimesUnique) {
  // Keys may be given in any order; of the two at time 1 the one listed first survives.
  AnimationCurve curve{Keyframe{2, 20}, Keyframe{0, 0}, Keyframe{1, 10}, Keyframe{1, 99}};
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[1].value, 10.0f);  // the later duplicate was dropped
  // Time 1.5 lands between 1 and 2, hence index 2. A second key at the same time is refused with
  // -1 and the curve keeps its four keys.
  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 15}), 2);
  EXPECT_EQ(curve.AddKey(Keyframe{1.5f, 0}), -1);
  EXPECT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.AddKey(-1, 5), 0);
  EXPECT_EQ(curve.keys().front().time, -1.0f);

  // The key at -1 moves past all the others, leaving times 0, 1, 1.5, 2 and 3, so its new index is
  // 4.
  EXPECT_EQ(curve.MoveKey(0, Keyframe{3, 30}), 4);
  EXPECT_EQ(curve.keys().back().value, 30.0f);
  EXPECT_EQ(curve.MoveKey(4, Keyframe{0, 0}), -1);  // collides: nothing changes
  EXPECT_EQ(curve.keys().back().value, 30.0f);
  EXPECT_EQ(curve.length(), 5);
  curve.RemoveKey(0);
  EXPECT_EQ(curve.keys().front().time, 1.0f);
  // Four keys remain, so index 4 is one past the end.
  EXPECT_THROW(curve.RemoveKey(4), std::out_of_range);
  EXPECT_THROW(curve[-1], std::out_of_range);
}

TEST(AnimationCurveTest, AddKeyByValueGetsSmoothTangents) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 2, 4);
  const int index = curve.AddKey(1, 2);  // on the line already
  ASSERT_EQ(index, 1);
  // The slopes to both neighbours are 2, so the new key's tangents are 2 as well.
  EXPECT_FLOAT_EQ(curve[1].inTangent, 2.0f);
  EXPECT_FLOAT_EQ(curve[1].outTangent, 2.0f);
  ExpectSamples(curve, {{0.5f, 1}, {1.5f, 3}});  // the line is unchanged
  AnimationCurve single;
  EXPECT_EQ(single.AddKey(1, 2), 0);
  // A lone key has no neighbour to take a slope from, so its tangent is 0.
  EXPECT_EQ(single[0].outTangent, 0.0f);
}

// Short curves are read from an inline copy of their keys: every change must reach it.
TEST(AnimationCurveTest, OnlyTheStraightUnitLineIsTheIdentity) {
  struct Case {
    AnimationCurve curve;
    bool identity;
  };
  // The first row shows that the outer tangents, into the first key and out of the last, do not
  // count: both are 0 there and the curve is still the identity.
  const Case cases[] = {
      {AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}), true},
      {AnimationCurve::Linear(0, 0, 1, 1), true},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), false},
      {AnimationCurve::Linear(0, 0, 1, 2), false},
      {AnimationCurve::Linear(0, 0, 2, 2), false},
      {AnimationCurve({{0, 0, 1, 1}, {0.5f, 0.5f, 1, 1}, {1, 1, 1, 1}}), false},  // three keys
      {AnimationCurve(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.curve.isUnitIdentity(), c.identity) << c.curve.length() << " keys";
    if (c.identity)
      for (float t : {0.0f, 0.3f, 1.0f}) EXPECT_EQ(c.curve.Evaluate(t), t);
  }
  AnimationCurve edited = AnimationCurve::Linear(0, 0, 1, 1);
  edited.AddKey(0.5f, 0.9f);
  EXPECT_FALSE(edited.isUnitIdentity());
  // Taking the middle key out restores the identity only if adding it left the end keys' inner
  // tangents alone.
  edited.RemoveKey(1);
  EXPECT_TRUE(edited.isUnitIdentity());
  edited.MoveKey(1, Keyframe{1, 1, 2, 0});  // the tangent leaves the line
  EXPECT_FALSE(edited.isUnitIdentity());
}

TEST(AnimationCurveTest, EveryEditReachesTheEvaluation) {
  AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {3, 1, 0, 0}});
  const float at = 2.5f;
  const float four_keys = curve.Evaluate(at);
  // Time 2.5 lies between the keys at 2 and 3, which both stay, so the value must not move
  // although their indices drop by one.
  curve.RemoveKey(0);  // three keys: the inline copy
  EXPECT_FLOAT_EQ(curve.Evaluate(at), four_keys);
  curve.MoveKey(2, Keyframe{3, 5, 0, 0});
  EXPECT_FLOAT_EQ(curve.Evaluate(3), 5);
  curve.AddKey(4, 5);  // four again, then back to a line
  curve.set_keys({{0, 0, 2, 2}, {1, 2, 2, 2}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
  // The copy must keep its own keys: after the removal it still gives 2 * 0.75 = 1.5, while the
  // original is down to one key of value 0.
  AnimationCurve copy = curve;
  curve.RemoveKey(1);
  EXPECT_FLOAT_EQ(copy.Evaluate(0.75f), 1.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0);
}

// A remembered piece, right, stale or from a longer curve, never changes the value.
TEST(AnimationCurveTest, EvaluationFromARememberedPieceMatchesTheSearch) {
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve curves[] = {
      AnimationCurve({{0, 0, 0, 2}, {0.5f, 1, 1, -3}, {1.25f, -1, 0, inf}, {2, 0.5f, 0, 0}, {3, 2, 1, 1}}),
      AnimationCurve({{0, 0, 0, 2}, {0.5f, 0.7f, 1, 1}, {1, 1, 0.5f, 0}}),
      AnimationCurve::Linear(0, 0, 1, 10),
      AnimationCurve({{1, 4, 0, 0}}),
      AnimationCurve(),
  };
  const float times[] = {-1, 0, 0.25f, 0.5f, 0.5001f, 1.2f, 1.25f, 1.9f, 2, 2.5f, 3, 4, 0.1f};
  for (const AnimationCurve& curve : curves) {
    // The starting values include ones past the last piece of every curve here, up to the largest
    // 16-bit number.
    for (uint16_t start : {0, 1, 3, 7, 65535}) {
      // One variable serves the whole time list, so whatever it holds after a call is the hint for
      // the next. The list ends with a jump back from 4 to 0.1, where a hint from the end of the
      // curve would be wrong.
      uint16_t segment = start;
      for (float t : times) {
        EXPECT_EQ(curve.EvaluateFrom(t, segment), curve.Evaluate(t)) << "keys " << curve.length() << " from " << start
                                                                  << " at t=" << t;
      }
    }
  }
}

}  // namespace
}  // namespace engine
