// Tests of the engine value types on the script side.
#include "engine/lua/ValueTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

// Takes its argument by const reference, while Area and Dot2 take theirs by value, so both
// parameter forms cross the binding.
engine::Vector3 Scale(const engine::Vector3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
engine::Color Red() { return {1, 0, 0, 1}; }
float Area(engine::Rect r) { return r.width * r.height; }
float Dot2(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }
// Returns a default-constructed value, so the test that reads w as 1 also relies on the host type
// starting out as the identity.
engine::Quaternion Identity() { return {}; }
// The two out pointers are not arguments on the script side. A script passes the Vector4 alone and
// receives two results: (1, 2, 3, 4) gives (1, 2) and (3, 4).
void Split(const engine::Vector4& v, engine::Vector2* low, engine::Vector2* high) {
  *low = {v.x, v.y};
  *high = {v.z, v.w};
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own State and
// the globals a script sets do not reach the next test.
class ValueTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ValueTypes::Register(L);
    // The names given here are the ones scripts call and the ones argument errors quote, as in
    // "bad argument #2 to 'Dot2'".
    Module(L)
        .Library("Math")
        .Func("Scale", &Scale)
        .Func("Red", &Red)
        .Func("Area", &Area)
        .Func("Dot2", &Dot2)
        .Func("Identity", &Identity)
        .Func("Split", &Split)
        .End();
  }
  State state;
  // Initialized from state, so it must stay declared after it: members are constructed in
  // declaration order.
  lua_State* L = state.lua();
};

TEST_F(ValueTypesTest, ConstructorsAndFields) {
  EXPECT_FLOAT_EQ(Eval<float>(state, "Vector3.New(1, 2, 3).z"), 3);
  // Components left out of New become 0, whereas a surplus argument is an error, as the Vector2
  // call with three numbers shows.
  EXPECT_FLOAT_EQ(Eval<float>(state, "Vector3.New(1).y"), 0);
  EXPECT_FLOAT_EQ(Eval<float>(state, "Quaternion.New().w"), 1);  // the identity rotation
  EXPECT_FLOAT_EQ(Eval<float>(state, "Rect.New(0, 0, 4, 5).height"), 5);
  EXPECT_TRUE(Eval<bool>(state, "Vector2.New(1, 2) == Vector2.New(1, 2)"));
  EXPECT_NE(ErrorOf(state, "Vector2.New(1, 2, 3)").find("at most 2"), std::string::npos);
}

TEST_F(ValueTypesTest, PassedByValueBothWays) {
  state.DoString("v = Vector3.New(1, 2, 3) s = Math.Scale(v, 2)");
  EXPECT_FLOAT_EQ(Eval<float>(state, "s.y"), 4);
  EXPECT_FLOAT_EQ(Eval<float>(state, "v.y"), 2);  // the argument was copied
  // The class table itself is the metatable of a value made by the host, which is what lets
  // methods added to that table work on such values.
  EXPECT_TRUE(Eval<bool>(state, "getmetatable(s) == Vector3"));
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Red().r + Math.Red().a"), 2);
  // A plain table that has the fields of a Rect is accepted in place of one: 3 * 2 gives 6.
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Area({x = 0, y = 0, width = 3, height = 2})"), 6);
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Identity().w"), 1);
  state.DoString("lo, hi = Math.Split(Vector4.New(1, 2, 3, 4))");
  EXPECT_FLOAT_EQ(Eval<float>(state, "hi.x"), 3);
  // The table lacks y, so it does not pass for a Vector2. The message must name the position, the
  // function and both types.
  EXPECT_NE(ErrorOf(state, "Math.Dot2(Vector2.New(), {x = 1})").find("bad argument #2 to 'Dot2' (Vector2 expected, got table)"),
            std::string::npos);
}

TEST_F(ValueTypesTest, ScriptMethodsOnTheClassTableReachEveryValue) {
  // The method is defined after registration and called on a result of the host function: (1, 1,
  // 1) scaled by 3 is (3, 3, 3), whose sum is 9.
  state.DoString("function Vector3:Sum() return self.x + self.y + self.z end");
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Scale(Vector3.New(1, 1, 1), 3):Sum()"), 9);
}

// -- The members, against engine/math ---------------------------------------------------
// The scripts compute in doubles and the host reads 32-bit floats: each component must
// agree with engine/math's float result to a few units of float rounding.

constexpr float kTolerance = 4e-6f;

// Evaluates the expression once and compares it with expected field by field through Traits, so
// one template serves all the value types. For quaternions this is stricter than comparing
// rotations: q and -q turn a vector alike but fail here, so the signs must match too.
template <class T>
void ExpectAgrees(State& state, const std::string& expression, const T& expected) {
  // Adds the expression to the failure messages of this scope, which otherwise would show only the
  // field name.
  SCOPED_TRACE(expression);
  const T got = Eval<T>(state, expression);
  for (int i = 0; i < static_cast<int>(Traits<T>::Fields().size()); ++i) {
    const float e = Traits<T>::Component(expected, i);
    // The tolerance is absolute up to a magnitude of 1 and relative above it: an expected 0.5
    // allows 4e-6, an expected 100 allows 4e-4.
    EXPECT_NEAR(Traits<T>::Component(got, i), e, kTolerance * std::max(1.0f, std::fabs(e)))
        << Traits<T>::Fields()[static_cast<size_t>(i)];
  }
}
// Chosen over the template when expected is exactly a float, and looser, at 1e-4. A double literal
// would deduce T as double and pick the template instead, so callers write 0.0f, not 0.0.
void ExpectAgrees(State& state, const std::string& expression, float expected) {
  EXPECT_NEAR(Eval<float>(state, expression), expected, 1e-4f * std::max(1.0f, std::fabs(expected))) << expression;
}

class ValueMembersTest : public ValueTypesTest {
 protected:
  void SetUp() override {
    // Must come first: the script below calls New and Euler on the class tables that the base
    // registers.
    ValueTypesTest::SetUp();
    // These globals carry the same names and numbers as the C++ members below. Change both
    // together, or the expressions compare different inputs.
    state.DoString(R"(
      a = Vector3.New(1.5, -2, 3.25) b = Vector3.New(-0.5, 4, 2)
      p = Vector2.New(3, -1.5) r = Vector2.New(-2, 0.25)
      f = Vector4.New(1, 2, -3, 0.5) g = Vector4.New(0.25, -1, 2, 4)
      q1 = Quaternion.Euler(30, 45, 60) q2 = Quaternion.Euler(-80, 170, 10)
      c1 = Color.New(0.2, 0.4, 0.6, 0.8) c2 = Color.New(1, 0.5, 0, 1)
    )");
  }
  const engine::Vector3 a{1.5f, -2, 3.25f}, b{-0.5f, 4, 2};
  const engine::Vector2 p{3, -1.5f}, r{-2, 0.25f};
  const engine::Vector4 f{1, 2, -3, 0.5f}, g{0.25f, -1, 2, 4};
  const engine::Quaternion q1 = engine::Quaternion::Euler(30, 45, 60);
  const engine::Quaternion q2 = engine::Quaternion::Euler(-80, 170, 10);
  const engine::Color c1{0.2f, 0.4f, 0.6f, 0.8f}, c2{1, 0.5f, 0, 1};
};

TEST_F(ValueMembersTest, Vector3) {
  using V = engine::Vector3;
  // Each pair holds a script expression and the host's result for the same inputs. Several pairs
  // take both sides of a limit: a and b lie about 6.4 apart, so MoveTowards by 1.5 stops on the
  // way and by 100 lands on b; a is about 4.1 long, so ClampMagnitude shortens it to 2 but leaves
  // it alone at 20. Zero vectors cover the cases where a length of 0 would be a divisor.
  const std::pair<const char*, V> cases[] = {
      {"a + b", a + b}, {"a - b", a - b}, {"-a", -a}, {"a * 2.5", a * 2.5f}, {"2.5 * a", 2.5f * a},
      {"a / 4", a / 4.0f}, {"Vector3.Cross(a, b)", V::Cross(a, b)}, {"Vector3.Normalize(a)", a.normalized()},
      {"a.normalized", a.normalized()}, {"Vector3.Lerp(a, b, 0.3)", V::Lerp(a, b, 0.3f)},
      {"Vector3.Lerp(a, b, 1.7)", V::Lerp(a, b, 1.7f)}, {"Vector3.LerpUnclamped(a, b, 1.7)", V::LerpUnclamped(a, b, 1.7f)},
      {"Vector3.MoveTowards(a, b, 1.5)", V::MoveTowards(a, b, 1.5f)}, {"Vector3.MoveTowards(a, b, 100)", b},
      {"Vector3.Scale(a, b)", V::Scale(a, b)}, {"Vector3.Max(a, b)", V::Max(a, b)}, {"Vector3.Min(a, b)", V::Min(a, b)},
      {"Vector3.ClampMagnitude(a, 2)", V::ClampMagnitude(a, 2)}, {"Vector3.ClampMagnitude(a, 20)", a},
      {"Vector3.Project(a, b)", V::Project(a, b)}, {"Vector3.Project(a, Vector3.zero)", V::zero},
      {"Vector3.Reflect(a, Vector3.up)", V::Reflect(a, V::up)}, {"Vector3.New(0, 0, 0).normalized", V::zero},
      {"Vector3.zero + Vector3.one + Vector3.up + Vector3.right + Vector3.forward", V{2, 2, 2}},
      {"Vector3.down + Vector3.left + Vector3.back", V{-1, -1, -1}},
      {"Vector3.New(1, 2, 3):Set(4, 5, 6)", V{4, 5, 6}}, {"Vector3.New(Vector2.New(7, 8))", V{7, 8, 0}},
      {"p:ToVector3()", V{3, -1.5f, 0}}, {"f:ToVector3()", V(f)}, {"Vector3(1, 2, 3)", V{1, 2, 3}},
  };
  for (const auto& [expression, expected] : cases) ExpectAgrees(state, expression, expected);
  ExpectAgrees(state, "Vector3.Dot(a, b)", V::Dot(a, b));
  ExpectAgrees(state, "Vector3.Distance(a, b)", V::Distance(a, b));
  ExpectAgrees(state, "Vector3.Angle(a, b)", V::Angle(a, b));
  // A zero vector has no direction, so the angle is defined as 0 instead of coming out as NaN.
  ExpectAgrees(state, "Vector3.Angle(a, Vector3.zero)", 0.0f);
  ExpectAgrees(state, "a.magnitude", a.magnitude());
  ExpectAgrees(state, "a.sqrMagnitude", a.sqrMagnitude());
  // Script numbers are doubles, in which 3.25 + 1e-7 differs from 3.25, so this passes only if ==
  // on vectors allows a small difference.
  EXPECT_TRUE(Eval<bool>(state, "a == Vector3.New(1.5, -2, 3.25 + 1e-7) and a ~= b"));
  EXPECT_TRUE(Eval<bool>(state, "Vector3.zero ~= Vector3.zero or rawequal(Vector3.zero, Vector3.zero) == false"));
  // One decimal is printed for each component, so 3.31 shows as 3.3 and -2 as -2.0.
  EXPECT_EQ(Eval<std::string>(state, "tostring(Vector3.New(1.5, -2, 3.31))"), "(1.5, -2.0, 3.3)");
  // The argument of Normalize stays; SetNormalize works in place.
  EXPECT_FLOAT_EQ(Eval<float>(state, "(function() local v = Vector3.New(3, 0, 4) Vector3.Normalize(v) return v.x end)()"), 3);
  // The length of (3, 0, 4) is 5, so z becomes 4 / 5 = 0.8, and the call returns the vector so
  // that it can be chained.
  EXPECT_FLOAT_EQ(Eval<float>(state, "Vector3.New(3, 0, 4):SetNormalize().z"), 0.8f);
}

TEST_F(ValueMembersTest, SmoothDampSettlesWithoutOvershoot) {
  // The loop runs 200 steps of 0.02, 4 units of time against a smooth time of 0.3, which is ample
  // to settle. The single call for near starts 0.001 short of the target with a velocity of 50,
  // enough to carry it past within one step.
  state.DoString(R"(
    v = Vector3.zero
    pos = Vector3.New(0, 0, 0)
    for i = 1, 200 do pos = Vector3.SmoothDamp(pos, Vector3.New(10, 0, 0), v, 0.3, 100, 0.02) end
    near = Vector3.SmoothDamp(Vector3.New(9.999, 0, 0), Vector3.New(10, 0, 0), Vector3.New(50, 0, 0), 0.3, 100, 0.02)
  )");
  EXPECT_NEAR(Eval<float>(state, "pos.x"), 10, 1e-3);
  EXPECT_FLOAT_EQ(Eval<float>(state, "near.x"), 10);  // no overshoot past the target
  // Leaving out the time step raises an error that names it; no default is assumed.
  EXPECT_NE(ErrorOf(state, "Vector3.SmoothDamp(a, b, Vector3.zero, 0.3)").find("deltaTime expected"), std::string::npos);
  // One step against the closed form: the first step from rest.
  const float omega = 2 / 0.3f, x = omega * 0.02f;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  // The -10 is the start minus the target. With no initial velocity, this term is all that temp
  // contains.
  const float temp = omega * -10 * 0.02f;
  // With the numbers put in, x is about 0.133, e about 0.875 and temp about -1.333, so the first
  // step reaches 10 - 11.333 * 0.875, about 0.08.
  EXPECT_NEAR(Eval<float>(state, "Vector3.SmoothDamp(Vector3.zero, Vector3.New(10, 0, 0), Vector3.zero, 0.3, 100, 0.02).x"),
              10 + (-10 + temp) * e, 1e-4);
}

TEST_F(ValueMembersTest, Vector2AndVector4) {
  using V2 = engine::Vector2;
  using V4 = engine::Vector4;
  // Unlike Vector3, Vector2 accepts another vector on the right of * and /. In the sum of
  // constants the four directions cancel out, leaving Vector2.one.
  const std::pair<const char*, V2> cases2[] = {
      {"p + r", p + r}, {"p - r", p - r}, {"-p", -p}, {"p * r", p * r}, {"p / r", p / r}, {"p * 3", p * 3.0f},
      {"p / 2", p / 2.0f}, {"p.normalized", p.normalized()}, {"Vector2.Lerp(p, r, 0.25)", V2::Lerp(p, r, 0.25f)},
      {"Vector2.MoveTowards(p, r, 0.5)", V2::MoveTowards(p, r, 0.5f)}, {"Vector2.Reflect(p, Vector2.up)", V2::Reflect(p, V2::up)},
      {"Vector2.ClampMagnitude(p, 1)", V2::ClampMagnitude(p, 1)}, {"Vector2.Max(p, r)", V2::Max(p, r)},
      {"Vector2.Min(p, r)", V2::Min(p, r)}, {"Vector2.Scale(p, r)", V2::Scale(p, r)},
      {"Vector2.up + Vector2.right + Vector2.down + Vector2.left + Vector2.one + Vector2.zero", V2{1, 1}},
      {"a:ToVector2()", V2(a)}, {"Vector2.New(a)", V2(a)},
  };
  for (const auto& [expression, expected] : cases2) ExpectAgrees(state, expression, expected);
  ExpectAgrees(state, "Vector2.Angle(p, r)", V2::Angle(p, r));
  ExpectAgrees(state, "Vector2.Dot(p, r)", V2::Dot(p, r));
  ExpectAgrees(state, "Vector2.Distance(p, r)", V2::Distance(p, r));
  const std::pair<const char*, V4> cases4[] = {
      {"f + g", f + g}, {"f - g", f - g}, {"f * -2", f * -2.0f}, {"f / 8", f / 8.0f}, {"f.normalized", f.normalized()},
      {"Vector4.Project(f, g)", V4::Project(f, g)}, {"Vector4.MoveTowards(f, g, 1)", V4::MoveTowards(f, g, 1)},
      {"Vector4.Lerp(f, g, 0.6)", V4::Lerp(f, g, 0.6f)}, {"Vector4.Max(f, g)", V4::Max(f, g)},
      {"Vector4.one - Vector4.zero", V4::one}, {"a:ToVector4()", V4(a)},
  };
  for (const auto& [expression, expected] : cases4) ExpectAgrees(state, expression, expected);
  ExpectAgrees(state, "Vector4.Dot(f, g)", V4::Dot(f, g));
  ExpectAgrees(state, "f.magnitude", f.magnitude());
  // Vector3 has no product with a vector under *; the error names the right operand by its plain
  // Lua type, table.
  EXPECT_NE(ErrorOf(state, "return a * b").find("attempt to multiply Vector3 by table"), std::string::npos);
}

TEST_F(ValueMembersTest, Quaternion) {
  using Q = engine::Quaternion;
  using V = engine::Vector3;
  // Includes inputs with no unique answer: a zero axis, looking straight up, and turning right
  // into left, where many axes would do. The script must settle on the same choice as the host,
  // since the components are compared.
  const std::pair<const char*, Q> cases[] = {
      {"q1", q1}, {"q2", q2}, {"q1 * q2", q1 * q2}, {"Quaternion.Euler(Vector3.New(30, 45, 60))", q1},
      {"Quaternion.AngleAxis(70, b)", Q::AngleAxis(70, b)}, {"Quaternion.AngleAxis(70, Vector3.zero)", Q::identity},
      {"Quaternion.LookRotation(b)", Q::LookRotation(b)}, {"Quaternion.LookRotation(b, a)", Q::LookRotation(b, a)},
      {"Quaternion.LookRotation(Vector3.up)", Q::LookRotation(V::up)},
      {"Quaternion.FromToRotation(a, b)", Q::FromToRotation(a, b)},
      {"Quaternion.FromToRotation(Vector3.right, Vector3.left)", Q::FromToRotation(V::right, V::left)},
      {"Quaternion.Slerp(q1, q2, 0.3)", Q::Slerp(q1, q2, 0.3f)}, {"Quaternion.Slerp(q1, q2, 2)", Q::Slerp(q1, q2, 2)},
      {"Quaternion.Lerp(q1, q2, 0.3)", Q::Lerp(q1, q2, 0.3f)}, {"Quaternion.Inverse(q1)", Q::Inverse(q1)},
      {"Quaternion.identity", Q::identity}, {"Quaternion.New()", Q::identity},
  };
  for (const auto& [expression, expected] : cases) ExpectAgrees(state, expression, expected);
  ExpectAgrees(state, "q1 * a", q1 * a);
  // A quarter turn about y takes forward to right, which pins the direction of rotation
  // independently of the host's own product.
  ExpectAgrees(state, "Quaternion.Euler(0, 90, 0) * Vector3.forward", V::right);
  ExpectAgrees(state, "q2.eulerAngles", q2.eulerAngles());
  // At a pitch of 90 degrees yaw and roll turn about the same axis, so the angles cannot be
  // recovered uniquely. The expected value is therefore the host's answer, not the input (90, 30,
  // 0).
  ExpectAgrees(state, "Quaternion.Euler(90, 30, 0).eulerAngles", Q::Euler(90, 30, 0).eulerAngles());
  ExpectAgrees(state, "Quaternion.Angle(q1, q2)", Q::Angle(q1, q2));
  EXPECT_TRUE(Eval<bool>(state, "q1 == Quaternion.Euler(30, 45, 60) and q1 ~= q2"));
  EXPECT_EQ(Eval<std::string>(state, "tostring(Quaternion.identity)"), "(0.0, 0.0, 0.0, 1.0)");
}

TEST_F(ValueMembersTest, ColorAndRect) {
  using C = engine::Color;
  // Lerp at -1 must give c1, as the factor is clamped, and Color.New with three numbers must give
  // an opaque color.
  const std::pair<const char*, C> cases[] = {
      {"c1 + c2", c1 + c2}, {"c1 - c2", c1 - c2}, {"c1 * c2", c1 * c2}, {"c1 * 0.5", c1 * 0.5f}, {"2 * c1", 2.0f * c1},
      {"Color.Lerp(c1, c2, 0.25)", C::Lerp(c1, c2, 0.25f)}, {"Color.Lerp(c1, c2, -1)", c1},
      {"Color.New(1, 0, 0)", C::red}, {"Color.white", C::white}, {"Color.black", C::black}, {"Color.red", C::red},
      {"Color.green", C::green}, {"Color.blue", C::blue}, {"Color.clear", C::clear}, {"Color.gray", C::gray},
      {"Color.grey", C::grey}, {"Color.yellow", C::yellow}, {"Color.cyan", C::cyan}, {"Color.magenta", C::magenta},
  };
  for (const auto& [expression, expected] : cases) ExpectAgrees(state, expression, expected);
  EXPECT_FLOAT_EQ(Eval<float>(state, "c1.a + c1.r + c1.g + c1.b"), 2.0f);
  EXPECT_EQ(Eval<std::string>(state, "tostring(Color.red)"), "RGBA(1.000, 0.000, 0.000, 1.000)");

  // The negative height puts the far edge at 2 - 3 = -1, below the starting y of 2, which is the
  // case the inverse flag of Contains is about.
  const engine::Rect rect{1, 2, 4, -3};
  state.DoString("rect = Rect.New(1, 2, 4, -3)");
  ExpectAgrees(state, "rect.center", rect.center());
  ExpectAgrees(state, "rect.size", rect.size());
  // The different weights fold four edges into one number, so exchanging two unequal edges would
  // change the sum.
  ExpectAgrees(state, "rect.xMin + 10 * rect.xMax + 100 * rect.yMin + 1000 * rect.yMax",
               rect.xMin() + 10 * rect.xMax() + 100 * rect.yMin() + 1000 * rect.yMax());
  // The point (2, 0) lies within both spans, tried with and without the flag. The others sit on
  // the borders x = 5, y = -1 and y = 2, to check that script and host count the same edges as
  // inside.
  for (const auto& [x, y, inverse] : {std::tuple{2.0f, 0.0f, false}, {2.0f, 0.0f, true}, {5.0f, 0.0f, true},
                                      {1.0f, -1.0f, true}, {1.0f, 2.0f, true}}) {
    const std::string call = "rect:Contains(Vector2.New(" + std::to_string(x) + ", " + std::to_string(y) + "), " +
                             (inverse ? "true" : "false") + ")";
    EXPECT_EQ(Eval<bool>(state, call), rect.Contains(engine::Vector2{x, y}, inverse)) << call;
  }
  // A Vector3 is accepted as the point and its z is ignored: 9 lies outside the 2 by 2 extent.
  EXPECT_TRUE(Eval<bool>(state, "Rect.New(0, 0, 2, 2):Contains(Vector3.New(1, 1, 9))"));
  EXPECT_EQ(Eval<float>(state, "Math.Area(Rect.New(0, 0, 3, 2))"), 6);
}

}  // namespace
}  // namespace engine::lua
