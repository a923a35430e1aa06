// The UI effects from scene data and the scripts' side: the cut-out through its binding, and
// the by-name methods a scene's button reaches.
#include <gtest/gtest.h>

#include "engine/core/SceneData.h"
#include "engine/lua/LuaTesting.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "ui/ImageAlphaTransition.h"
#include "ui/UISpriteGrey.h"

namespace {

using engine::lua::testing::ErrorOf;

// Checks two UI effects on a JSON scene: a cut-out that feeds shader values to its image's
// material, and a greying component that swaps the material of images below it. The first test
// drives the cut-out from Lua and reads the values back from a material it supplied. The second
// reads fields straight after loading and calls methods by name, as a scene event does.
constexpr const char* kScene = R"({"objects": [
  {"name": "Cut", "components": [{"type": "Image"},
    {"type": "ImageAlphaTransition", "fields": {"_Radius": 0.4, "_InRadius": 0.2, "_uvCenter": [0.25, 0.75]}}]},
  {"name": "Greyed", "components": [{"type": "UISpriteGrey"}],
   "children": [{"name": "Icon", "components": [{"type": "Image"}]}]}
]})";

// Loads the scene and starts Lua for each test, but runs no frame, so the checks see what loading
// and direct calls alone produce.
class UiEffectsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    engine::UiComponentTypes::RegisterAll();
    LuaStateMgr::Instance().Init();
    std::vector<engine::GameObject*> roots;
    ASSERT_EQ(engine::SceneData::Instantiate(kScene, nullptr, roots), "");
  }
  void Run(const std::string& code) { LuaStateMgr::Instance().DoString(code); }
};

TEST_F(UiEffectsTest, ScriptsSetTheCutOutAndReadItsMaterial) {
  auto* image = engine::GameObject::Find("Cut")->GetComponent<engine::Image>();
  engine::Material own(engine::Shader::Find("UI/AlphaTransition"), "own");
  // Assigned before the script runs, so the effect writes into this material, whose properties can
  // then be read directly.
  image->set_material(&own);
  Run(R"lua(
    cut = Engine.GameObject.Find('Cut'):GetComponent('ImageAlphaTransition')
    cut:SetAlphaTransition(0.5, 0.25, Vector2.New(0.4, 0.6))
    name = cut._Material.name
    same = cut == Engine.GameObject.Find('Cut'):GetComponent('ImageAlphaTransition')
    text = tostring(cut)
  )lua");
  // The binding hands out the image's own material, not another one with the same shader.
  EXPECT_EQ(Eval<std::string>("name"), "own");
  EXPECT_TRUE(Eval<bool>("same"));
  EXPECT_FALSE(Eval<std::string>("text").empty());
  // The script's 0.5 and 0.25 replace the 0.4 and 0.2 that came from the scene data.
  EXPECT_FLOAT_EQ(own.GetFloat("_Radius"), 0.5f);
  EXPECT_FLOAT_EQ(own.GetFloat("_InRadius"), 0.25f);
  // The two-part centre travels as a four-part shader vector with the last two at 0.
  EXPECT_EQ(own.GetVector("_AlphaUvCenter"), (engine::Vector4{0.4f, 0.6f, 0, 0}));
  EXPECT_NE(ErrorOf(state(), "cut._Material = nil").find("variable '_Material' is read-only"), std::string::npos);
}

TEST_F(UiEffectsTest, SceneDataSetsTheFieldsAndReachesTheMethodsByName) {
  auto* cut = engine::GameObject::Find("Cut")->GetComponent<ImageAlphaTransition>();
  EXPECT_FLOAT_EQ(cut->_Radius, 0.4f);
  EXPECT_EQ(cut->_uvCenter, (engine::Vector2{0.25f, 0.75f}));
  engine::GameObject* greyed = engine::GameObject::Find("Greyed");
  engine::Material grey(engine::Shader::Find("UI/SpriteGrey"), "grey");
  greyed->GetComponent<UISpriteGrey>()->matGray = &grey;
  // The call goes to the parent while the image sits on its child Icon, so Change has to reach
  // down the hierarchy.
  greyed->SendMessage("Change");
  auto* icon = engine::GameObject::Find("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->material(), &grey);
  greyed->SendMessage("Clear");
  // Clear leaves the shared default material on the image, not null.
  EXPECT_EQ(icon->material(), engine::Graphic::defaultGraphicMaterial());
}

}  // namespace
