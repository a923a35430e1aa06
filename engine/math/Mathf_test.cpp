// Scalar helpers: wrapping, angles, rounding and powers of two.
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Runs the scalar helpers over tables of inputs and expected results, with a trace naming the
// failing row. Wrapping and angles are compared within 1e-4, integer results exactly. The last
// tests check single calls at the limits of clamping, stepping and tolerance.
struct WrapCase {
  float t, length, repeat, ping_pong;
};

TEST(MathfTest, RepeatAndPingPongWrapIntoTheirRange) {
  // For t = 3.5 and length 3, Repeat gives 0.5 and PingPong gives 3 - |3.5 - 3| = 2.5. A negative
  // t wraps upwards, so -0.5 repeats to 2.5.
  const WrapCase cases[] = {
      {0.0f, 3.0f, 0.0f, 0.0f},    {1.0f, 3.0f, 1.0f, 1.0f},   {3.5f, 3.0f, 0.5f, 2.5f},
      {-0.5f, 3.0f, 2.5f, 0.5f},   {7.0f, 3.0f, 1.0f, 1.0f},   {370.0f, 360.0f, 10.0f, 350.0f},
      {-10.0f, 360.0f, 350.0f, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f);
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.ping_pong, 1e-4f);
  }
}

TEST(MathfTest, AnglesTakeTheShortWayRound) {
  struct Case {
    float a, b, delta, lerp_half;
  } cases[] = {
      {350.0f, 10.0f, 20.0f, 360.0f},  {10.0f, 350.0f, -20.0f, 0.0f}, {0.0f, 180.0f, 180.0f, 90.0f},
      {0.0f, 190.0f, -170.0f, -85.0f}, {720.0f, 30.0f, 30.0f, 735.0f}, {-90.0f, 90.0f, 180.0f, 0.0f},
  };
  // From 350 to 10 the raw difference of -340 wraps to 20, and half of it gives 360: the
  // interpolated angle is not wrapped back. A difference of exactly 180 stays positive, while 190
  // turns into -170.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, 0.5f), c.lerp_half, 1e-4f);
  }
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);  // t clamped
}

TEST(MathfTest, RoundingGoesToEvenOnHalves) {
  struct Case {
    float f;
    int round, floor, ceil;
  } cases[] = {
      {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-0.4f, 0, -1, 0}, {1.6f, 2, 1, 2},
  };
  // Halves go to the even side for negatives as well: -2.5 rounds to -2, though its floor is -3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(Mathf::RoundToInt(c.f), c.round);
    EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil);
  }
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int value, next;
    bool is_power;
  } cases[] = {
      {-5, 0, false}, {0, 0, false},    {1, 1, true},     {2, 2, true},
      {3, 4, false},  {255, 256, false}, {256, 256, true}, {1025, 2048, false},
      {1 << 30, 1 << 30, true},
  };
  // Powers of two map to themselves because the bits are filled in from value - 1: 256 becomes 255
  // and then 256, while 1025 becomes 1024, 2047 and then 2048.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.is_power);
  }
}

TEST(MathfTest, InterpolationClampsWhereItShould) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // no division by zero
  // The eased t is 3 * 0.0625 - 2 * 0.015625 = 0.15625, scaled by 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);  // no overshoot
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  // At a million the tolerance is about 1, so a gap of 0.5 passes.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // The tolerance shrinks with the values to about 1e-36, so 1e-30 still counts as different from
  // zero.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

}  // namespace
}  // namespace engine
