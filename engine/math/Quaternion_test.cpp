// Rotations: the Euler convention and its round trip, look and from-to rotations, interpolation.
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// The tolerance is absolute and applies to each component, in whatever unit the caller passes:
// lengths for directions, degrees for Euler angles.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whichever of q and -q each one is.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
  // For unit quaternions this dot product is the cosine of half the angle between the rotations,
  // so 1e-5 accepts a difference of about half a degree. Tests that need a tighter match also
  // compare vectors or angles.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(QuaternionTest, EulerTurnsZThenXThenY) {
  // Turning v by euler must give expected. The single-axis rows fix the sign of each turn; the
  // rows with two angles fix the order, since swapping the turns would send v elsewhere.
  struct Case {
    Vector3 euler, v, expected;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{0, 0, 90}, Vector3::up, Vector3::left},
      {{0, 180, 0}, Vector3::right, Vector3::left},
      // Order-sensitive: Z before X sends right to up and then to forward.
      {{90, 0, 90}, Vector3::right, Vector3::forward},
      // Z before Y: right goes up and stays up.
      {{0, 90, 90}, Vector3::right, Vector3::up},
      // X before Y: forward goes down and stays down.
      {{90, 90, 0}, Vector3::forward, Vector3::down},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    ExpectNear(Quaternion::Euler(c.euler) * c.v, c.expected);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // The angles in expected are what eulerAngles reports, not always what went in: -30 wraps to 330
  // and 400 to 40. With x at 90, Y and Z turn about one axis in opposite senses, so (90, 30, 40)
  // keeps only 30 - 40 = -10, read as 350.
  struct Case {
    Vector3 euler, expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{45, -30, 400}, {45, 330, 40}},
      {{350, 45, 270}, {350, 45, 270}},
      {{80, 170, 5}, {80, 170, 5}},
      {{0, 359.5f, 0}, {0, 359.5f, 0}},
      // Beyond the pole the same rotation reads with x back inside -90..90.
      {{100, 0, 0}, {80, 180, 180}},
      // Straight up or down: all the heading goes to Y.
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 30, 0}, {270, 30, 0}},
      {{90, 30, 40}, {90, 350, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
    const Quaternion q = Quaternion::Euler(c.euler);
    const Vector3 back = q.eulerAngles();
    // This is a plain difference in degrees with no wrap-around, so 359.999 would not match an
    // expected 0. WrapDegrees turns noise that close to a whole turn into 0, while the 359.5 row
    // shows that a real angle near the top is kept.
    ExpectNear(back, c.expected, 2e-3f);
    ExpectSameRotation(Quaternion::Euler(back), q);
  }
}

TEST(QuaternionTest, EulerAnglesStayInRangeAcrossASweep) {
  // The steps are exact in float, so the loops reach both ends of their ranges and x lands on -90
  // and 90, where eulerAngles takes its pole branch. That makes 17 * 17 * 13 = 3757 rotations, and
  // ASSERT stops at the first bad one.
  for (float x = -180.0f; x <= 180.0f; x += 22.5f) {
    for (float y = -360.0f; y <= 360.0f; y += 45.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 30.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(e[i], 0.0f) << x << " " << y << " " << z;
          // The bound is strict: an angle such as -0.000001 plus 360 would round to 360 as a float
          // unless it was first folded to 0.
          ASSERT_LT(e[i], 360.0f) << x << " " << y << " " << z;
        }
        const Quaternion again = Quaternion::Euler(e);
        // Compare by effect on two axes: robust at the poles too.
        ASSERT_LT(Vector3::Distance(again * Vector3::forward, q * Vector3::forward), 1e-3f)
            << x << " " << y << " " << z;
        // Forward alone would miss a roll about the forward axis; a second axis settles the whole
        // rotation.
        ASSERT_LT(Vector3::Distance(again * Vector3::up, q * Vector3::up), 1e-3f) << x << " " << y << " " << z;
      }
    }
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpClose) {
  // The forward vectors need not have unit length. In the row with right as the up hint, Cross(up,
  // forward) points down, so the object's right becomes down, which is a Z turn of 270.
  struct Case {
    Vector3 forward, up, expected_euler;
  } cases[] = {
      {Vector3::forward, Vector3::up, {0, 0, 0}},
      {Vector3::right, Vector3::up, {0, 90, 0}},
      {Vector3::back, Vector3::up, {0, 180, 0}},
      {{0, 0, 5}, Vector3::right, {0, 0, 270}},   // up hint rolls the object
      {{1, -1, 0}, Vector3::up, {45, 90, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectSameRotation(q, Quaternion::Euler(c.expected_euler));
    ExpectNear(q * Vector3::forward, c.forward.normalized());
  }
}

TEST(QuaternionTest, LookRotationAlongTheUpHintFallsBackWithoutNaN) {
  // In every row Cross(up, forward) is zero, so there is no sideways axis to normalise and
  // LookRotation hands over to FromToRotation. Back with a forward hint then also reaches its
  // half-turn branch, as the two directions are opposite.
  struct Case {
    Vector3 forward, up;
  } cases[] = {
      {Vector3::up, Vector3::up},      {Vector3::down, Vector3::up},   {{0, 3, 0}, Vector3::down},
      {Vector3::forward, Vector3::forward}, {Vector3::back, Vector3::forward},
      {Vector3::right, Vector3::zero},  // a zero hint is no hint
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ASSERT_TRUE(IsFinite(q));
    // Turning a vector with operator* gives a pure rotation only for a unit quaternion, so the
    // length is checked before the direction.
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    ExpectNear(q * Vector3::forward, c.forward.normalized());
  }
  // Looking straight up pitches back from the world forward, keeping right as right.
  ExpectSameRotation(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(270, 0, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0));
  // Equals compares the four components exactly, whereas == would also accept a rotation that is
  // merely close.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).Equals(Quaternion::identity));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
  // The rows cover the branches: up to down is a half turn about right, because up is too close to
  // the first hint; equal directions give a zero cross product and w = 2, which normalises to
  // identity. Lengths such as 2 and 7 do not matter.
  struct Case {
    Vector3 from, to;
  } cases[] = {
      {Vector3::forward, Vector3::right}, {Vector3::up, {1, 1, 1}}, {Vector3::up, Vector3::down},
      {Vector3::forward, Vector3::back},  {{2, 0, 0}, {0, 0, 7}},   {{1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " to "
                                    << c.to.x << "," << c.to.y << "," << c.to.z);
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    ASSERT_TRUE(IsFinite(q));
    ExpectNear(q * c.from.normalized(), c.to.normalized());
  }
  // A half turn about any axis across forward would pass the loop above, so this pins the choice
  // of the up axis.
  ExpectSameRotation(Quaternion::FromToRotation(Vector3::forward, Vector3::back), Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).Equals(Quaternion::identity));
}

TEST(QuaternionTest, SlerpEndpointsMidpointAndShortestArc) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.0f), a);
  ExpectSameRotation(Quaternion::Slerp(a, b, 1.0f), b);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  // With 45 degrees between the quaternions, t = 2 gives weights of -1 and about 1.414, which sum
  // to (0, 1, 0, 0), a half turn about Y.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  // -b is the same rotation; the result still takes the 45-degree path.
  const Quaternion minus_b{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, minus_b, 0.5f), Quaternion::Euler(0, 45, 0));
  // Lerp agrees with Slerp here because t is 0.5; at other inner values, such as 0.25, its angle
  // differs.
  ExpectSameRotation(Quaternion::Lerp(a, minus_b, 0.5f), Quaternion::Euler(0, 45, 0));
  // Nearly equal rotations do not divide by a tiny sine.
  const Quaternion c = Quaternion::Euler(0, 0.001f, 0);
  // The dot product is above 0.9995 here, so the weights are the linear 1 - t and t.
  ASSERT_TRUE(IsFinite(Quaternion::Slerp(a, c, 0.5f)));
  ExpectSameRotation(Quaternion::Slerp(a, a, 0.3f), a);
}

TEST(QuaternionTest, AngleInverseAndComposition) {
  const Quaternion q = Quaternion::Euler(30, 60, 90);
  const Quaternion r = Quaternion::Euler(-20, 10, 45);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  // Exactly 0 is possible because Angle treats a dot product within kEpsilon of 1 as equal.
  // Otherwise a dot one rounding step below 1 would read as about 0.04 degrees.
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
  EXPECT_EQ(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
  const Vector3 v{1, 2, 3};
  ExpectNear(Quaternion::Inverse(q) * (q * v), v);
  ExpectNear((q * r) * v, q * (r * v));
  // Angle takes the absolute dot product and finds no difference between q and -q, but == keeps
  // the sign, so code comparing rotations must choose between them.
  EXPECT_FALSE((q == Quaternion{-q.x, -q.y, -q.z, -q.w}));  // dot is -1
}

TEST(QuaternionTest, AngleAxisRotateTowardsAndNormalize) {
  ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::up), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero).Equals(Quaternion::identity));
  float angle = 0;
  Vector3 axis;
  Quaternion::AngleAxis(40, {1, 1, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 40.0f, 1e-3f);
  ExpectNear(axis, Vector3{1, 1, 0}.normalized());

  const Quaternion to = Quaternion::Euler(0, 90, 0);
  // The step becomes a Slerp fraction: 30 / 90 is a third of the way, while 120 / 90 is cut to 1
  // and stops at the target.
  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 30), Quaternion::Euler(0, 30, 0));
  ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 120), to);  // no overshoot
  // A zero quaternion has no direction to scale, so Normalize returns identity instead of dividing
  // by zero.
  EXPECT_TRUE((Quaternion::Normalize({0, 0, 0, 0}).Equals(Quaternion::identity)));
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Normalize({1, 2, 3, 4}), Quaternion::Normalize({1, 2, 3, 4})), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
