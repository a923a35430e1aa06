// Linked text and the UI marker from the scripts' side, on objects made from scene data, with
// the canvas fitted to the screen.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "scripting/LuaStateMgr.h"
#include "services/GlobalData.h"
#include "ui/TextLengthCheck.h"

namespace {

// Puts the chat link control and the 3D-following marker through the path a script takes, then
// checks the results from C++. SetUp fixes the screen size, builds a canvas scene from JSON and
// leaves the Lua state ready; Step then runs frames so the components can react. The test runs Lua
// chunks that keep their objects in Lua globals, so a later chunk or Eval can go on using them.
// TearDown puts back the screen size and global layout values that the test changes outside the
// fixture.
class TextAndLayoutScriptTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    LuaStateMgr::Instance().Init();
    // Set before the scene is created and before the first Step, so whichever of them computes the
    // canvas fit already sees 2048 by 1536.
    engine::Screen::SetResolution(2048, 1536);
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [
      {"name": "Canvas", "components": [
         {"type": "RectTransform", "fields": {"sizeDelta": [1280, 960]}},
         {"type": "Canvas"}, {"type": "CanvasScaler", "fields": {"uiScaleMode": 1}},
         {"type": "CanvasControl"}],
       "children": [
         {"name": "Chat", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [1000, 80]}},
            {"type": "Text", "fields": {"fontSize": 20}}, {"type": "HrefTextControl"},
            {"type": "TextLengthCheck", "fields": {"minAllowSize": 12}},
            {"type": "DynamicText", "fields": {"SizeOfEnglish": 20, "SizeOfChinese": 22}}]},
         {"name": "Marker", "components": [{"type": "RectTransform"}, {"type": "UIFollow3DTarget"}]}]},
      {"name": "Fx", "components": [{"type": "SpriteRenderer"},
         {"type": "Pelkar.Fx.FxSortingOrder", "fields": {"_sortingOrder": 9}},
         {"type": "Pelkar.UI.SpriteAsset"}]},
      {"name": "WorldCamera", "components": [{"type": "Camera"}]},
      {"name": "Hero", "components": [{"type": "Transform", "fields": {"localPosition": [0, 0, 10]}}]}
    ]})", nullptr, roots), "");
  }
  // The screen size and GlobalData outlive the fixture; left alone, the 1.6 scale and 120 side
  // would leak into the next test.
  void TearDown() override {
    engine::Screen::SetResolution(1280, 720);
    GlobalData::Instance().scaleFactor = 1;
    GlobalData::Instance().blackSide = 0;
    ScriptHostFixture::TearDown();
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
};

TEST_F(TextAndLayoutScriptTest, ScriptsShowAndClickLinksAndPlaceAMarker) {
  // One frame lets the canvas components compute the fit before the values are read.
  Step();
  // Both axes agree here: 2048 / 1280 = 1.6 and 1536 / 960 = 1.6.
  EXPECT_FLOAT_EQ(GlobalData::Instance().scaleFactor, 1.6f);
  EXPECT_FLOAT_EQ(GlobalData::Instance().blackSide, 120.0f);
  EXPECT_FLOAT_EQ(engine::GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>()->scaleFactor(), 1.6f);
  EXPECT_EQ(engine::GameObject::Find("Chat")->GetComponent<TextLengthCheck>()->minAllowSize, 12);
  EXPECT_EQ(engine::GameObject::Find("Fx")->GetComponent<engine::Renderer>()->sortingOrder(), 9);

  // ctrl, got and follow are globals on purpose, because the checks below and the second chunk
  // read them. The click passes nil for the event and is answered by the first link.
  Run(R"lua(
    ctrl = Engine.GameObject.Find('Chat'):GetComponent('HrefTextControl')
    got = ''
    ctrl:SetOnClickHandle(function(t, a, b) got = t .. '|' .. a .. '|' .. b end)
    ctrl:SetHrefText('<href=item:1001>Sword</href> at (12，34)')
    ctrl:OnPointerClick(nil)
    follow = Engine.GameObject.Find('Marker'):GetComponent('UIFollow3DTarget')
    follow.offset = Vector3(0, 40, 0)
  )lua");
  // The handler gets the part before the colon, the part after it and the shown text.
  EXPECT_EQ(Eval<std::string>("got"), "item|1001|Sword");
  // The second link is the plain "(12，34)", recognised without any href tag.
  EXPECT_EQ(Eval<int>("ctrl:GetHrefLinkNum()"), 2);
  // Links count from 0, so 1 is the coordinate pair, while the returned table itself counts from
  // 1.
  EXPECT_EQ(Eval<std::string>("table.concat(ctrl:GetHrefLink(1), ',')"), "pos,12,34");
  // An index past the last link gives an empty table; a nil result would make this indexing raise.
  EXPECT_TRUE(Eval<bool>("ctrl:GetHrefLink(2)[1] == nil"));
  // The full-width comma of the input comes out as a comma and a space, and both links are
  // coloured.
  EXPECT_EQ(engine::GameObject::Find("Chat")->GetComponent<engine::Text>()->text(),
            "<color=#7E2724>Sword</color> at <color=#7E2724>(12, 34)</color>");
  EXPECT_FLOAT_EQ(Eval<float>("follow.offset.y"), 40);

  Run(R"lua(
    local find = Engine.GameObject.Find
    follow:SetFollowInfo(find('WorldCamera'):GetComponent('Camera'), find('Canvas'):GetComponent('RectTransform'),
                         find('Hero'))
  )lua");
  // Read without a Step in between, so SetFollowInfo itself must place the marker. The hero at (0,
  // 0, 10) is straight ahead of the camera, which leaves only the offset of 40 in y.
  const engine::Vector3 p = engine::GameObject::Find("Marker")->transform()->localPosition();
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, 40, 1e-3);
  engine::GameObject::Find("Hero")->transform()->set_position({2, 0, 10});
  Step();  // after the frame's updates
  // Only the direction and a minimum distance are checked, not the exact projected x.
  EXPECT_GT(engine::GameObject::Find("Marker")->transform()->localPosition().x, 1);
}

}  // namespace
