// Matrices: TRS and its inverse, projection, element access and multiplication order.
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace engine {
namespace {

// The axes are checked one by one, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct TrsCase {
  Vector3 position, euler, scale;
};

// Both TRS tests loop over this table and invert the matrix, so a row with a zero scale component
// cannot go here: its inverse would be the zero matrix.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, 60, 90}, {2, 3, 4}},
    {{100, -200, 300}, {-45, 10, 170}, {0.5f, 0.25f, 8}},
    {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},  // mirrored
};

TEST(Matrix4x4Test, TrsTimesItsInverseIsIdentity) {
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.position.x << " scale " << c.scale.x << "," << c.scale.y << "," << c.scale.z);
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    EXPECT_TRUE((trs * trs.inverse()).ApproximatelyEquals(Matrix4x4::identity, 1e-4f));
    EXPECT_TRUE((trs.inverse() * trs).ApproximatelyEquals(Matrix4x4::identity, 1e-4f));
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales: 2 * 3 * 4 = 24 for the third row, -1 for the mirrored one.
    EXPECT_NEAR(trs.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
  }
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  for (const auto& c : kTrsCases) {
    const Quaternion q = Quaternion::Euler(c.euler);
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, q, c.scale);
    const Vector3 p{1, -2, 0.5f};
    // The expected point is built without a matrix. For the second row, (1, -2, 0.5) turned 90
    // degrees about Y is (0.5, -2, -1), and adding the position gives (1.5, 0, 2).
    ExpectNear(trs.MultiplyPoint3x4(p), c.position + q * Vector3::Scale(c.scale, p), 1e-3f);
    ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-3f);
    ExpectNear(trs.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-3f);
    ExpectNear(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-3f);
  }
  const Matrix4x4 trs = Matrix4x4::TRS({4, 5, 6}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  ExpectNear(trs.lossyScale(), {2, 3, 4});
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(trs.rotation(), Quaternion::Euler(10, 20, 30))), 1.0f, 1e-5f);
  EXPECT_EQ(trs.m03(), 4.0f);
  EXPECT_EQ(trs.m13(), 5.0f);
  EXPECT_EQ(trs.m23(), 6.0f);
}

TEST(Matrix4x4Test, ProductAppliesTheRightFactorFirst) {
  // The two factors must not commute, or the test could not tell the orders apart: a first and
  // then b would send (1, 1, 1) to (2, 1, -1) and on to (4, 2, 3).
  const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
  const Matrix4x4 b = Matrix4x4::TRS({0, 0, 5}, Quaternion::identity, {2, 2, 2});
  const Vector3 p{1, 1, 1};
  ExpectNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)));
  // b: (2, 2, 7); a turns it to (7, 2, -2) and moves it to (8, 2, -2).
  ExpectNear((a * b).MultiplyPoint3x4(p), {8, 2, -2});
  EXPECT_TRUE((Matrix4x4::identity * a) == a);
  const Vector4 h = a * Vector4{1, 1, 1, 1};
  ExpectNear(Vector3(h), a.MultiplyPoint3x4(p));
  EXPECT_FLOAT_EQ(h.w, 1.0f);
}

TEST(Matrix4x4Test, ProjectionsMapTheirVolumeToTheUnitCube) {
  struct Case {
    Vector3 point, clip;
  };
  // At distance 1 the 90-degree view reaches 1 up and, with aspect 2, 2 sideways, so (2, 1, -1) is
  // a near corner. At distance 10 the depth is (101 - 200 / 10) / 99 = 81 / 99.
  const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
  const Case perspective_cases[] = {
      {{0, 0, -1}, {0, 0, -1}},   {{0, 0, -100}, {0, 0, 1}},  {{2, 1, -1}, {1, 1, -1}},
      {{-20, -10, -10}, {-1, -1, 81.0f / 99.0f}},  // depth is not linear in z
  };
  for (const auto& c : perspective_cases) {
    ExpectNear(perspective.MultiplyPoint(c.point), c.clip);
  }
  // Depth is linear here, so the middle of the range, (0.5 + 100) / 2 = 50.25, maps to 0.
  const Matrix4x4 ortho = Matrix4x4::Ortho(-10, 10, -5, 5, 0.5f, 100);
  const Case ortho_cases[] = {
      {{10, 5, -0.5f}, {1, 1, -1}}, {{-10, -5, -100}, {-1, -1, 1}}, {{0, 0, -50.25f}, {0, 0, 0}},
  };
  for (const auto& c : ortho_cases) {
    ExpectNear(ortho.MultiplyPoint(c.point), c.clip);
  }
  // A general (non-affine) inverse.
  EXPECT_TRUE((perspective * perspective.inverse()).ApproximatelyEquals(Matrix4x4::identity, 1e-4f));
}

TEST(Matrix4x4Test, SingularMatricesInvertToZero) {
  EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
  // A y scale of 0 makes the whole second column zero, so the determinant is exactly 0 and needs
  // no tolerance.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {1, 0, 1});
  EXPECT_TRUE(flat.inverse() == Matrix4x4::zero);
  EXPECT_EQ(flat.determinant(), 0.0f);
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingItsTarget) {
  // Both targets lie 10 units from here, one along +z and one along +x, so the local point (0, 0,
  // 10) must land on the target itself.
  const Vector3 from{1, 2, 3};
  const Vector3 to{1, 2, 13};
  const Matrix4x4 look = Matrix4x4::LookAt(from, {11, 2, 3}, Vector3::up);
  ExpectNear(look.MultiplyPoint3x4({0, 0, 10}), {11, 2, 3});  // along +x now
  ExpectNear(look.MultiplyVector(Vector3::up), Vector3::up);
  ExpectNear(Matrix4x4::LookAt(from, to, Vector3::up).MultiplyPoint3x4({0, 0, 10}), to);
}

TEST(Matrix4x4Test, ElementsRowsAndColumns) {
  Matrix4x4 m;
  // Each element holds its own flat index, so expected values can be worked out: row 1, column 2
  // is 2 * 4 + 1 = 9.
  for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
  EXPECT_EQ(m(1, 2), 9.0f);  // row 1, column 2: column-major
  EXPECT_EQ(m.m12(), 9.0f);
  EXPECT_EQ(m[9], 9.0f);
  EXPECT_TRUE((m.GetColumn(2).Equals(Vector4{8, 9, 10, 11})));
  EXPECT_TRUE((m.GetRow(1).Equals(Vector4{1, 5, 9, 13})));
  EXPECT_TRUE(m.transpose().GetRow(2).Equals(m.GetColumn(2)));
  EXPECT_TRUE(m.transpose().transpose() == m);
  m.SetColumn(3, {7, 7, 7, 7});
  EXPECT_EQ(m.m23(), 7.0f);
  m.SetRow(0, {1, 2, 3, 4});
  EXPECT_EQ(m.m03(), 4.0f);
  m.m30() = -1.0f;
  EXPECT_EQ(m(3, 0), -1.0f);
  EXPECT_THROW(m.GetColumn(4), std::out_of_range);
  EXPECT_THROW(m.GetRow(-1), std::out_of_range);
  // Without the range check, row 4 of column 0 would quietly alias flat index 4, which is row 0 of
  // column 1.
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m[16], std::out_of_range);
}

TEST(Matrix4x4Test, TextFormGoesRowByRow) {
  std::ostringstream out;
  out << Matrix4x4::TRS({7, 8, 9}, Quaternion::identity, Vector3::one);
  // The text is compared exactly, so a negative zero in the matrix would show as "-0" and fail.
  EXPECT_EQ(out.str(), "(1, 0, 0, 7; 0, 1, 0, 8; 0, 0, 1, 9; 0, 0, 0, 1)");
}

}  // namespace
}  // namespace engine
