// Tests of the transform, 64-bit and platform script libraries, through the scripts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/Camera.h"
#include "host/ScriptHostFixture.h"

namespace {

using engine::lua::testing::ErrorOf;

// Runs Lua text against a live script state and checks what the TransformHelper, MathHelper and
// LuaUtil libraries do to engine objects or give back. SetUp puts two objects in the scene and
// binds the Lua globals go and ui to them, while the C++ members point at the same objects, so a
// test can write through the script and read through the engine. Code that must succeed goes
// through Run, code that must fail through Raises, and results come back through Eval. Hex turns
// the binary 64-bit buffers into text that can be compared.
class ScriptLibrariesTest : public ScriptHostFixture {
 protected:
  // The order matters: the base installs the host and the script state, Init readies that state,
  // and both objects must exist before the last line looks them up by name.
  void SetUp() override {
    ScriptHostFixture::SetUp();
    LuaStateMgr::Instance().Init();
    go = engine::GameObject::Create("Plain");
    ui = engine::GameObject::Create("Panel");
    // Panel gets a RectTransform and Plain does not; the tests use Plain to show what the
    // rectangle functions do without one.
    rect = ui->AddComponent<engine::RectTransform>();
    Run("go = Engine.GameObject.Find('Plain') ui = Engine.GameObject.Find('Panel')");
  }
  // An empty error text means success. ASSERT_EQ leaves just this helper when it fails, so the
  // calling test carries on after a failed Run.
  void Run(const std::string& code) { ASSERT_EQ(ErrorOf(state(), code), "") << code; }
  std::string Error(const std::string& code) { return ErrorOf(state(), code); }
  // Matches part of the message. Code that runs without an error gives an empty string, so the
  // result is then false for any non-empty text.
  bool Raises(const std::string& code, const std::string& text) {
    return Error(code).find(text) != std::string::npos;
  }
  // The text of the bytes of a 64-bit buffer expression, as hex pairs.
  std::string Hex(const std::string& expr) {
    // The parentheses let a whole call expression take the gsub method. Bytes are walked in buffer
    // order, two digits each, so an 8-byte buffer gives 16 characters.
    return Eval<std::string>("(" + expr + "):gsub('.', function(c) return string.format('%02x', c:byte()) end)");
  }

  engine::GameObject* go = nullptr;
  engine::GameObject* ui = nullptr;
  engine::RectTransform* rect = nullptr;
};

TEST_F(ScriptLibrariesTest, TransformHelperSetsWholeAndFractionalNumbers) {
  Run("TransformHelper.SetRectTransfromSize(ui, 100.7, 50.2)");
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(100, 50));
  // The fraction is cut towards zero, not floored: -2.9 becomes -2, where flooring would give -3.
  Run("TransformHelper.SetRectTransfromPos(ui, -2.9, 2.9)");
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(-2, 2));
  // Unlike SetRectTransfromPos, this one keeps the fraction, so 100.7 stays 100.7.
  Run("TransformHelper.SetAnchoredPosition(ui, 100.7, 50.2)");
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 100.7f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50.2f);
  // A known size shows that each setter changes one axis: width 300 keeps the height 40, then
  // height 7 keeps the width 300.
  rect->set_sizeDelta({120, 40});
  Run("TransformHelper.SetRectTransformWidth(ui, 300)");
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 40));
  Run("TransformHelper.SetRectTransformHeight(ui, 7)");
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 7));
  // An integer argument that no integer can hold is an argument error.
  EXPECT_TRUE(Raises("TransformHelper.SetRectTransfromSize(ui, 0/0, 1)", "nan"));
  EXPECT_TRUE(Raises("TransformHelper.SetRectTransfromPos(ui, 1e300, 1)", "out-of-range"));
}

TEST_F(ScriptLibrariesTest, TransformHelperPlacesAndReadsBack) {
  Run("TransformHelper.SetGameObjectPos(go, 1, 2, 3)");
  EXPECT_EQ(go->transform()->position(), engine::Vector3(1, 2, 3));
  // The placeholders are not read: nil fills them as well as numbers.
  EXPECT_TRUE(Eval<bool>("select('#', TransformHelper.GetGameObjectPos(go, nil, nil, nil)) == 3"));
  EXPECT_TRUE(Eval<bool>("(function() local x, y, z = TransformHelper.GetGameObjectPos(go, 0, 0, 0) "
                         "return x == 1 and y == 2 and z == 3 end)()"));
  // The three placeholders count towards choosing the overload, so a caller can't leave them out
  // even though their values don't matter.
  EXPECT_TRUE(Raises("TransformHelper.GetGameObjectPos(go)", "no overload for method takes '1' arguments"));
  // Hiding is done through the scale: it goes from 2 to 0 while the active flag stays true.
  Run("TransformHelper.SetGameObjectLocalScaleUniform(go, 2) TransformHelper.HideGameObject(go)");
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(go->activeSelf());
  // Showing sets the scale to 1; the 2 from before the hide is not restored.
  Run("TransformHelper.ShowGameObject(go) TransformHelper.SetGameObjectRotationByEuler(go, 0, 90, 0)");
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_TRUE(Eval<bool>("(function() local x, y, z = TransformHelper.GetGameObjectLocalAngles(go, 0, 0, 0) "
                         "return math.abs(y - 90) < 1e-3 end)()"));
  // The rectangle functions leave a plain transform alone; a destroyed object reads zeros.
  Run("TransformHelper.SetRectTransfromSize(go, 5, 5) TransformHelper.SetRectTransformWidth(nil, 5)");
  engine::Object::DestroyImmediate(go);
  // The placeholders are 9 so that a result of 0 can't be one of them handed back.
  EXPECT_TRUE(Eval<bool>("(function() local x, y, z = TransformHelper.GetGameObjectLocalPos(go, 9, 9, 9) "
                         "return x == 0 and y == 0 and z == 0 end)()"));
  // Writing to the destroyed object passes without a script error, which Run checks.
  Run("TransformHelper.SetGameObjectPos(go, 1, 1, 1)");
}

TEST_F(ScriptLibrariesTest, SetGameObjectRotationLooksAlongTheDirection) {
  Run("TransformHelper.SetGameObjectRotation(go, 1, 0, 0)");
  EXPECT_EQ(go->transform()->forward(), engine::Vector3(1, 0, 0));
  EXPECT_EQ(go->transform()->up(), engine::Vector3(0, 1, 0));
  // The zero vector changes nothing; straight along the up it turns to face up, never NaN.
  Run("TransformHelper.SetGameObjectRotation(go, 0, 0, 0)");
  EXPECT_EQ(go->transform()->forward(), engine::Vector3(1, 0, 0));
  // The direction has length 5 and is parallel to the up axis. The expected axes match a quarter
  // turn from facing +x to facing +y, which carries the up axis from +y to -x.
  Run("TransformHelper.SetGameObjectRotation(go, 0, 5, 0)");
  const engine::Quaternion q = go->transform()->localRotation();
  EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
  EXPECT_EQ(go->transform()->forward(), engine::Vector3(0, 1, 0));
  EXPECT_EQ(go->transform()->up(), engine::Vector3(-1, 0, 0));
}

TEST_F(ScriptLibrariesTest, MathHelperCarries64BitValues) {
  // The arguments are the high word, then the low word, but the buffer stores the low word first
  // with its lowest byte in front: 2 gives 02000000, then 1 gives 01000000.
  EXPECT_EQ(Hex("MathHelper.MakeXI64(1, 2)"), "0200000001000000");
  // The high word counts 2^32 each: 1 * 4294967296 + 2 = 4294967298.
  EXPECT_EQ(Eval<std::string>("MathHelper.XI64ToStr(MathHelper.MakeXI64(1, 2))"), "4294967298");
  EXPECT_EQ(Eval<double>("MathHelper.XI64ToHIGH32(MathHelper.MakeXI64(1, 2))"), 1);
  // 4294967295 is the largest word accepted, and the low word 2.9 is cut to 2.
  EXPECT_EQ(Eval<double>("MathHelper.XI64ToLOW32(MathHelper.MakeXI64(4294967295, 2.9))"), 2);
  // Despite its name, StrI64ToStr turns decimal text into the 8-byte buffer; XI64ToStr goes the
  // other way. 2^64 - 1 sets every bit.
  EXPECT_EQ(Hex("MathHelper.StrI64ToStr('18446744073709551615')"), "ffffffffffffffff");
  EXPECT_EQ(Hex("MathHelper.StrI64ToStr(nil)"), "0000000000000000");
  EXPECT_EQ(Eval<std::string>("MathHelper.XI64ToStr(MathHelper.StrI64ToStr(123456789012))"), "123456789012");
  // Only the first 8 bytes of a longer buffer count; unsigned order.
  EXPECT_EQ(Eval<std::string>("MathHelper.XI64ToStr(MathHelper.MakeXI64(0, 7) .. 'tail')"), "7");
  // The high word 2147483648 sets the top bit, so a signed comparison would call this value
  // negative and answer -1.
  EXPECT_EQ(Eval<int>("MathHelper.XI64Compare(MathHelper.MakeXI64(2147483648, 0), MathHelper.MakeXI64(0, 1))"), 1);
  EXPECT_EQ(Eval<int>("MathHelper.XI64Compare(MathHelper.MakeXI64(0, 1), MathHelper.MakeXI64(0, 2))"), -1);
  EXPECT_EQ(Eval<int>("MathHelper.XI64Compare(MathHelper.MakeXI64(3, 1), MathHelper.MakeXI64(3, 1))"), 0);
}

TEST_F(ScriptLibrariesTest, MathHelperFailuresAreLoggedAndAnswered) {
  struct Case {
    const char* expr;
    const char* answer;  // hex for buffers, else the tostring of the result
  };
  // The limits are tested one past the end: 18446744073709551616 is 2^64 and 4294967296 is 2^32. A
  // failed compare answers 1, the same value as for a greater first argument.
  const Case cases[] = {
      {"MathHelper.StrI64ToStr('18446744073709551616')", "0000000000000000"},
      {"MathHelper.StrI64ToStr('-1')", "0000000000000000"},
      {"MathHelper.StrI64ToStr('12ab')", "0000000000000000"},
      {"MathHelper.StrI64ToStr('')", "0000000000000000"},
      {"MathHelper.MakeXI64(4294967296, 0)", "0000000000000000"},
      {"MathHelper.MakeXI64(-1, 0)", "0000000000000000"},
      {"MathHelper.MakeXI64(0, 0/0)", "0000000000000000"},
      {"MathHelper.MakeXI64(1/0, 0)", "0000000000000000"},
      {"MathHelper.XI64ToStr('abcd')", "0"},
      {"MathHelper.XI64ToStr(nil)", "0"},
      {"MathHelper.XI64ToHIGH32('abc')", "0"},
      {"MathHelper.XI64ToLOW32(nil)", "0"},
      {"MathHelper.XI64Compare('abcd', MathHelper.MakeXI64(0, 0))", "1"},
      {"MathHelper.XI64Compare(MathHelper.MakeXI64(0, 0), nil)", "1"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the count of error lines to that case alone.
    engine::ScopedLogCapture log;
    const std::string expr = c.expr;
    // "MathHelper." is 11 characters long, so position 11 means the expression itself starts with
    // MakeXI64. The compare cases hold it later, as an argument, and are read as plain text.
    const bool buffer = expr.find("StrI64ToStr") != std::string::npos || expr.find("MakeXI64(") == 11;
    EXPECT_EQ(buffer ? Hex(expr) : Eval<std::string>("tostring(" + expr + ")"), c.answer) << expr;
    const auto lines = log.Lines(engine::LogLevel::Error);
    // Must be an ASSERT, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u) << expr;
    EXPECT_EQ(lines[0].rfind("Exception: ", 0), 0u) << lines[0];
  }
  // Wrong types are still the adapter's errors.
  EXPECT_TRUE(Raises("MathHelper.XI64ToStr({})", "bad argument #1"));
  EXPECT_TRUE(Raises("MathHelper.MakeXI64(1)", "no overload for method takes '1' arguments"));
}

TEST_F(ScriptLibrariesTest, LuaUtilPlatformAndCanvasPositions) {
  engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_TRUE(Eval<bool>("LuaUtil.IsIosPlatform() and not LuaUtil.IsAndroidPlatform()"));
  engine::Application::set_platform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(Eval<bool>("LuaUtil.IsAndroidPlatform()"));

  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->set_tag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 5;
  // From z = -10, a viewport depth of 10 reaches the plane z = 0, where the test's world points
  // lie.
  eye->transform()->set_position({0, 0, -10});
  rect->set_sizeDelta({1280, 720});
  rect->set_pivot({0.5f, 0.5f});
  const auto corner = camera->ViewportToWorldPoint({0, 0, 10});
  Run("eye = Engine.GameObject.Find('Eye'):GetComponent('Camera')");
  // The world origin is the middle of the camera's view, and with a centred pivot that is (0, 0)
  // on the panel.
  EXPECT_TRUE(Eval<bool>("(function() local x, y = LuaUtil.GetUIPosFromWorldPos(ui.transform, 0, 0, 0, 0, 0) "
                         "return math.abs(x) < 1e-3 and math.abs(y) < 1e-3 end)()"));
  // std::to_string keeps six decimals, so the check below allows 0.1 of error.
  state().DoString("cx, cy = " + std::to_string(corner.x) + ", " + std::to_string(corner.y));
  // The viewport's lower left corner lands at minus half the panel size: 1280 / 2 = 640 and 720 /
  // 2 = 360.
  EXPECT_TRUE(Eval<bool>("(function() local x, y = LuaUtil.GetUIPosFromWorldPosition(eye, ui.transform, cx, cy, 0, 0, 0) "
                         "return math.abs(x + 640) < 0.1 and math.abs(y + 360) < 0.1 end)()"));
  // Without a camera or a canvas: (0, 0).
  EXPECT_TRUE(Eval<bool>("(function() local x, y = LuaUtil.GetUIPosFromWorldPosition(nil, ui.transform, 5, 5, 0, 9, 9) "
                         "local a, b = LuaUtil.GetUIPosFromWorldPos(nil, 5, 5, 0, 9, 9) "
                         "return x == 0 and y == 0 and a == 0 and b == 0 end)()"));
}

}  // namespace
