// Tests of the engine value types on the script side.
#include "engine/lua/ValueTypes.h"

#include <gtest/gtest.h>

#include "engine/lua/LuaTesting.h"

namespace engine::lua {
namespace {

using testing::ErrorOf;
using testing::Eval;

engine::Vector3 Scale(const engine::Vector3& v, float k) { return {v.x * k, v.y * k, v.z * k}; }
engine::Color Red() { return {1, 0, 0, 1}; }
float Area(engine::Rect r) { return r.width * r.height; }
float Dot2(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }
engine::Quaternion Identity() { return {}; }
void Split(const engine::Vector4& v, engine::Vector2* low, engine::Vector2* high) {
  *low = {v.x, v.y};
  *high = {v.z, v.w};
}

class ValueTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ValueTypes::Register(L);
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
  lua_State* L = state.lua();
};

TEST_F(ValueTypesTest, ConstructorsAndFields) {
  EXPECT_FLOAT_EQ(Eval<float>(state, "Vector3.New(1, 2, 3).z"), 3);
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
  EXPECT_TRUE(Eval<bool>(state, "getmetatable(s) == Vector3"));
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Red().r + Math.Red().a"), 2);
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Area({x = 0, y = 0, width = 3, height = 2})"), 6);
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Identity().w"), 1);
  state.DoString("lo, hi = Math.Split(Vector4.New(1, 2, 3, 4))");
  EXPECT_FLOAT_EQ(Eval<float>(state, "hi.x"), 3);
  EXPECT_NE(ErrorOf(state, "Math.Dot2(Vector2.New(), {x = 1})").find("bad argument #2 to 'Dot2' (Vector2 expected, got table)"),
            std::string::npos);
}

TEST_F(ValueTypesTest, ScriptMethodsOnTheClassTableReachEveryValue) {
  state.DoString("function Vector3:Sum() return self.x + self.y + self.z end");
  EXPECT_FLOAT_EQ(Eval<float>(state, "Math.Scale(Vector3.New(1, 1, 1), 3):Sum()"), 9);
}

}  // namespace
}  // namespace engine::lua
