// Vector2, Vector3 and Vector4: equality, lengths, angles, projections and conversions.
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Exercises the vector types with inputs whose results can be worked out by hand. ExpectNear
// compares component by component, so a failure names the axis that is off, and it serves results
// that pass through roots or divisions. Where the arithmetic is exact the tests use Equals, and
// elsewhere the approximate ==. Angles get a wider tolerance because they go through acos and a
// conversion to degrees.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Test, EqualityIsApproximateAndEqualsIsExact) {
  const Vector3 a{1, 2, 3};
  // About 0.000001 away, inside the 0.00001 tolerance; the next one is 0.0001 away, outside it.
  const Vector3 close{1.000001f, 2, 3};
  const Vector3 far{1.0001f, 2, 3};
  EXPECT_TRUE(a == close);
  EXPECT_FALSE(a.Equals(close));
  EXPECT_FALSE(a == far);
  EXPECT_TRUE((Vector2{1, 2} == (Vector2{1.000001f, 2})));
  EXPECT_TRUE((Vector4{1, 2, 3, 4} != (Vector4{1, 2, 3, 4.001f})));
}

TEST(Vector3Test, NormalizingTinyVectorsGivesZero) {
  // Exact equality holds because the length is exactly 5 and IEEE division rounds 3 / 5 and 4 / 5
  // to the same floats as the literals.
  EXPECT_TRUE((Vector3{3, 0, 4}.normalized().Equals(Vector3{0.6f, 0, 0.8f})));
  // A length of 1e-6 is under kEpsilon, so the result is zero rather than (1, 0, 0).
  EXPECT_TRUE((Vector3{1e-6f, 0, 0}.normalized().Equals(Vector3::zero)));
  Vector3 v{0, 5, 0};
  v.Normalize();
  EXPECT_TRUE(v.Equals(Vector3::up));
  EXPECT_TRUE((Vector2{1e-6f, 0}.normalized().Equals(Vector2::zero)));
  EXPECT_FLOAT_EQ((Vector4{1, 1, 1, 1}.normalized().magnitude()), 1.0f);
}

TEST(Vector3Test, AnglesSignedAndUnsigned) {
  struct Case {
    Vector3 from, to, axis;
    float angle, signed_angle;
  } cases[] = {
      {Vector3::forward, Vector3::right, Vector3::up, 90.0f, 90.0f},
      {Vector3::right, Vector3::forward, Vector3::up, 90.0f, -90.0f},
      {Vector3::forward, Vector3::back, Vector3::up, 180.0f, 180.0f},
      {Vector3::forward, {1, 0, 1}, Vector3::up, 45.0f, 45.0f},
      {Vector3::zero, Vector3::up, Vector3::up, 0.0f, 0.0f},
      {{2, 0, 0}, {5, 0, 0}, Vector3::up, 0.0f, 0.0f},
  };
  // The rows cover both turning directions, opposite vectors, inputs of unequal length and a zero
  // vector. For forward to back the cross product is zero, so the expected +180 relies on
  // Mathf::Sign giving 1 for zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z << " to "
                                    << c.to.x << "," << c.to.y << "," << c.to.z);
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signed_angle, 1e-3f);
  }
  // In the plane, right to up is the positive turn; no axis is passed because only one is
  // possible.
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
  EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector3Test, CrossFollowsTheLeftHandedAxes) {
  // The three checks step cyclically through right, up and forward; reversing any pair would give
  // the negated axis. Unit axes involve only 0 and 1, so exact comparison works.
  EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up).Equals(Vector3::forward));
  EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward).Equals(Vector3::right));
  EXPECT_TRUE(Vector3::Cross(Vector3::forward, Vector3::right).Equals(Vector3::up));
}

TEST(Vector3Test, ProjectionsAndReflection) {
  ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
  ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
  // Without the guard this would be 0 / 0, and a NaN fails EXPECT_NEAR.
  ExpectNear(Vector3::Project({3, 4, 5}, Vector3::zero), Vector3::zero);  // no NaN
  ExpectNear(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero), {3, 4, 5});
  // The dot product with up is -1, so twice up is added: y goes from -1 to 1 and x stays.
  ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
  EXPECT_TRUE((Vector2::Reflect({1, -1}, Vector2::up) == (Vector2{1, 1})));
}

TEST(Vector3Test, MoveTowardsAndClampMagnitudeNeverOvershoot) {
  struct Case {
    Vector3 current, target;
    float max_delta;
    Vector3 expected;
  } cases[] = {
      {Vector3::zero, {10, 0, 0}, 3.0f, {3, 0, 0}},
      {{9, 0, 0}, {10, 0, 0}, 3.0f, {10, 0, 0}},
      {Vector3::zero, Vector3::zero, 1.0f, Vector3::zero},
      {Vector3::zero, {0, 0, 10}, -2.0f, {0, 0, -2}},  // negative moves away
  };
  // The rows are a partial step, a step longer than the remaining distance of 1, a start already
  // on the target, and a negative step.
  for (const auto& c : cases) {
    ExpectNear(Vector3::MoveTowards(c.current, c.target, c.max_delta), c.expected);
  }
  ExpectNear(Vector3::ClampMagnitude({0, 30, 40}, 5.0f), {0, 3, 4});
  // Already shorter than the limit, so it must come back as it was, not stretched to length 5.
  ExpectNear(Vector3::ClampMagnitude({0, 3, 0}, 5.0f), {0, 3, 0});
  EXPECT_TRUE((Vector2::MoveTowards(Vector2::zero, {0, 10}, 4.0f) == (Vector2{0, 4})));
  EXPECT_TRUE((Vector2::ClampMagnitude({30, 40}, 5.0f) == (Vector2{3, 4})));
}

TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
  ExpectNear(Vector3::Lerp(Vector3::zero, {10, 20, 30}, 0.5f), {5, 10, 15});
  // t = 2 is held at 1 and stops at the end point, while the unclamped form below runs on to twice
  // the distance.
  ExpectNear(Vector3::Lerp(Vector3::zero, {10, 20, 30}, 2.0f), {10, 20, 30});
  ExpectNear(Vector3::LerpUnclamped(Vector3::zero, {10, 20, 30}, 2.0f), {20, 40, 60});
  // Clamping applies at the low end too: t = -1 is held at 0.
  EXPECT_TRUE(Vector4::Lerp(Vector4::zero, Vector4::one, -1.0f) == Vector4::zero);
}

TEST(Vector3Test, ComponentWiseHelpers) {
  EXPECT_TRUE((Vector3::Scale({1, 2, 3}, {4, 5, 6}).Equals(Vector3{4, 10, 18})));
  // The smaller values come from different inputs, so returning either whole vector would fail.
  EXPECT_TRUE((Vector3::Min({1, 5, 3}, {4, 2, 6}).Equals(Vector3{1, 2, 3})));
  EXPECT_TRUE((Vector3::Max({1, 5, 3}, {4, 2, 6}).Equals(Vector3{4, 5, 6})));
  // The difference is (3, 4, 0), hence 5.
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
  EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, Vector4::one), 10.0f);
  EXPECT_TRUE((Vector2{1, 2} * Vector2{3, 4}).Equals(Vector2{3, 8}));
}

TEST(Vector3Test, IndexerReadsWritesAndRejectsBadIndices) {
  Vector3 v{1, 2, 3};
  // Writes through the returned reference, so the change must show up in v.z below.
  v[2] = 7;
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v.z, 7.0f);
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(v[-1], std::out_of_range);
  // Being const, w goes through the read-only indexer, which must pass on the exception of the
  // writable one.
  const Vector2 w{4, 5};
  EXPECT_EQ(w[1], 5.0f);
  EXPECT_THROW(w[2], std::out_of_range);
  EXPECT_THROW((Vector4{}[4]), std::out_of_range);
}

TEST(Vector3Test, ConversionsDropOrPadComponents) {
  const Vector3 v{1, 2, 3};
  // Conversions are explicit, so each one is spelled as a cast. Narrowing drops the trailing
  // components and widening fills the new ones with 0, including the fourth of Vector4.
  EXPECT_TRUE((Vector2(v).Equals(Vector2{1, 2})));
  EXPECT_TRUE((Vector3(Vector2{1, 2}).Equals(Vector3{1, 2, 0})));
  EXPECT_TRUE((Vector4(v).Equals(Vector4{1, 2, 3, 0})));
  EXPECT_TRUE((Vector4(Vector2{1, 2}).Equals(Vector4{1, 2, 0, 0})));
  EXPECT_TRUE((Vector3(Vector4{1, 2, 3, 4}).Equals(v)));
  EXPECT_TRUE((Vector2(Vector4{1, 2, 3, 4}).Equals(Vector2{1, 2})));
}

TEST(Vector3Test, TextFormsForLogs) {
  std::ostringstream out;
  out << Vector2{1, 2} << ' ' << Vector3{1.5f, -2, 0} << ' ' << Vector4{1, 2, 3, 4};
  // Default stream formatting prints whole floats without a decimal point, so -2 appears as -2 and
  // not -2.0.
  EXPECT_EQ(out.str(), "(1, 2) (1.5, -2, 0) (1, 2, 3, 4)");
}

}  // namespace
}  // namespace engine
