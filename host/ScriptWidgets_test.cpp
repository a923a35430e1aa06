// Tests of the widget and game script libraries on scene objects, through the scripts.
#include <gtest/gtest.h>

#include <memory>

#include "delivery/MaterialContainer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/anim/AnimTesting.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Shader.h"
#include "engine/core/LayerMask.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ScriptHostFixture.h"
#include "scripting/LuaFunctionHandler.h"

namespace {

using engine::lua::testing::ErrorOf;

// Calls the GantryWrap and LuaHelper script functions on real scene objects and checks the
// components they change, the errors they raise and the lines they log. Each test adds components
// to the shared Widget object in C++, runs Lua against the global go that names the same object,
// and reads the outcome from the component or through Eval. Lua callbacks write into the global
// table calls, which shows who was called, in what order and with which value. Across the tests,
// some misuse raises a script error, some writes a log line, and some gets a neutral answer or no
// reaction, so a change to a function has to keep its own way of failing.
class ScriptWidgetsTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    LuaStateMgr::Instance().Init();
    go = engine::GameObject::Create("Widget");
    // Needs the Widget object created above, since the global is found by name. The calls table
    // starts empty for each test.
    Run("go = Engine.GameObject.Find('Widget') calls = {}");
  }
  // Layer names are shared by the process, not owned by the fixture, so they are reset here to
  // keep one test's names from reaching the next.
  void TearDown() override {
    engine::LayerMask::ResetLayerNames();
    ScriptHostFixture::TearDown();
  }
  void Run(const std::string& code) { ASSERT_EQ(ErrorOf(state(), code), "") << code; }
  // Records a failure itself, showing the whole error text, and also returns the result, so a miss
  // inside EXPECT_TRUE is reported twice.
  bool Raises(const std::string& code, const std::string& text) {
    const std::string error = ErrorOf(state(), code);
    EXPECT_NE(error.find(text), std::string::npos) << error;
    return error.find(text) != std::string::npos;
  }
  // Live script functions held in the registry: released references leave a number there.
  int RegistryFunctions() {
    lua_State* L = state().lua();
    int n = 0;
    lua_pushnil(L);
    // lua_next takes the key off the stack and pushes the next key and value; at the end it pushes
    // nothing, which leaves the stack balanced.
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
      n += lua_isfunction(L, -1) ? 1 : 0;
      // Pops the value and leaves the key, which the next lua_next needs to go on.
      lua_pop(L, 1);
    }
    return n;
  }

  engine::GameObject* go = nullptr;
};

TEST_F(ScriptWidgetsTest, ButtonClickHandleReplacesTheListenerAndTiesTheFunction) {
  auto* button = go->AddComponent<engine::Button>();
  Run("GantryWrap.SetButtonClickHandle(go, function() calls[#calls + 1] = 'a' end)"
      "GantryWrap.SetButtonClickHandle(go, function() calls[#calls + 1] = 'b' end)");
  // The second call replaced the first listener instead of adding to it, so the click below
  // records 'b' alone.
  EXPECT_EQ(button->onClick().listenerCount(), 1);
  Run("GantryWrap.InvokeButtonClickHandle(go)");
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "b");
  // Setting a handler also put a LuaFunctionHandler on the object; the test itself added just the
  // Button.
  EXPECT_NE(go->GetComponent<LuaFunctionHandler>(), nullptr);
  {
    engine::ScopedLogCapture log;
    Run("GantryWrap.SetButtonClickHandle(go, nil)");
    ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error)[0], "Set nil to button component in gameObject Widget");
  }
  Run("GantryWrap.SetButtonInteractable(go, false, 2)");
  EXPECT_FALSE(button->interactable());
  // A raising listener's error reaches whoever pressed.
  Run("GantryWrap.SetButtonClickHandle(go, function() error('boom') end)");
  // The button was made non-interactable above and the listener still runs, so this call does not
  // go by that flag.
  EXPECT_TRUE(Raises("GantryWrap.InvokeButtonClickHandle(go)", "boom"));
}

TEST_F(ScriptWidgetsTest, SlidersAndTogglesCallWithTheirCurrentValue) {
  auto* slider = go->AddComponent<engine::Slider>();
  auto* toggle = go->AddComponent<engine::Toggle>();
  // The range is set before the listeners are added, so a value moved by the new limits can't end
  // up in calls. 4.5 lies within 2 to 10 and arrives unchanged.
  Run("GantryWrap.SetSliderMaxValue(go, 10) GantryWrap.SetSliderMinValue(go, 2)"
      "GantryWrap.SetSliderOnValueChanged(go, function(v) calls[#calls + 1] = v end)"
      "GantryWrap.SetToggleOnValueChanged(go, function(on) calls[#calls + 1] = tostring(on) end)"
      "GantryWrap.SetSliderValue(go, 4.5) GantryWrap.SetToggleStatus(go, false)");
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "4.5,false");
  EXPECT_TRUE(Eval<bool>("GantryWrap.GetSliderValue(go) == 4.5 and GantryWrap.GetSliderMinValue(go) == 2 and "
                         "GantryWrap.GetSliderMaxValue(go) == 10 and GantryWrap.GetToggleStatus(go) == false"));
  // Both widgets sit on the same object, so this shows that removing the slider's listener leaves
  // the toggle's in place.
  Run("GantryWrap.RemoveSliderOnValueChanged(go)");
  EXPECT_EQ(slider->onValueChanged().listenerCount(), 0);
  EXPECT_EQ(toggle->onValueChanged().listenerCount(), 1);
  // Neutral answers for a nil object or a missing component.
  EXPECT_TRUE(Eval<bool>("GantryWrap.GetSliderValue(nil) == 0 and GantryWrap.GetToggleStatus(nil) == false and "
                         "GantryWrap.GetTextContent(nil) == '' and GantryWrap.GetTextContent(go) == ''"));
}

TEST_F(ScriptWidgetsTest, TextsImagesAndSprites) {
  auto* label = go->AddComponent<engine::Text>();
  label->set_fontSize(22);
  // A font size of 0 means keep the present one: 22 stays here, while the later call with 30
  // changes it. Alignment 4 is MiddleCenter.
  Run("GantryWrap.SetTextContent(go, 'Gold', 0) GantryWrap.SetTextAlignment(go, 4)");
  EXPECT_EQ(label->text(), "Gold");
  EXPECT_EQ(label->fontSize(), 22);
  EXPECT_EQ(label->alignment(), engine::TextAnchor::MiddleCenter);
  Run("GantryWrap.SetTextContent(go, 'Silver', 30)");
  EXPECT_EQ(Eval<std::string>("GantryWrap.GetTextContent(go)"), "Silver");
  EXPECT_EQ(label->fontSize(), 30);
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  Run("plain = Engine.GameObject.Find('Plain')");
  {
    engine::ScopedLogCapture log;
    // The three calls log one error each, in this order. SetTextAlignment reports a missing Text
    // with the same message as SetTextContent.
    Run("GantryWrap.SetTextContent(go, nil, 0) GantryWrap.SetTextContent(plain, 'x', 0)"
        "GantryWrap.SetTextAlignment(plain, 1)");
    const auto lines = log.Lines(engine::LogLevel::Error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Set nil to text component in gameObject Widget");
    EXPECT_EQ(lines[1], "Set text to non-Text component in gameObject Plain");
    EXPECT_EQ(lines[2], "Set text to non-Text component in gameObject Plain");
  }
  // The nil content was logged and not applied, so the earlier text is still there.
  EXPECT_EQ(label->text(), "Silver");

  auto* image = plain->AddComponent<engine::Image>();
  image->set_color({0.2f, 0.4f, 0.6f, 1});
  // The fill amount is held between 0 and 1: 1.5 becomes 1, -0.2 becomes 0 and 0.25 passes
  // through.
  for (const auto& [value, expected] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
    Run("GantryWrap.SetImageFillAmount(plain, " + std::to_string(value) + ")");
    EXPECT_FLOAT_EQ(image->fillAmount(), expected) << value;
  }
  // Alpha, unlike the fill amount, is not clamped: 1.5 is stored as given, and red, green and blue
  // keep their values.
  Run("GantryWrap.SetImageAlpha(plain, 1.5)");
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.5f));

  engine::GameObject* art = engine::GameObject::Create("Art");
  auto* sprite = art->AddComponent<engine::SpriteRenderer>();
  Run("art = Engine.GameObject.Find('Art') GantryWrap.Set2DSpriteColor(art, Color.New(1, 0, 0, 1))"
      "GantryWrap.ChangeSpriteRendererSortingOrder(art, 7)");
  EXPECT_EQ(sprite->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(sprite->sortingOrder(), 7);
  // Functions without an object check name themselves and what is missing.
  EXPECT_TRUE(Raises("GantryWrap.ChangeSpriteRendererSortingOrder(nil, 1)",
                     "GantryWrap.ChangeSpriteRendererSortingOrder: the object is nil"));
  EXPECT_TRUE(Raises("GantryWrap.ChangeSpriteRendererSortingOrder(plain, 1)", "Plain has no SpriteRenderer"));
  EXPECT_TRUE(Raises("GantryWrap.SetAnimatorCycleOffset(plain, 50)", "Plain has no Animator"));
  EXPECT_TRUE(Raises("GantryWrap.SetCanvasOrder(nil, 1, false)", "the object is nil"));
  EXPECT_TRUE(Raises("LuaHelper.StopCountDownTimer(nil)", "the object is nil"));
  // A missing Animator is answered with false here, whereas SetAnimatorCycleOffset raises an error
  // for the same object.
  EXPECT_FALSE(Eval<bool>("GantryWrap.IsAnimatorInStateInfo(plain, 'idle')"));

  auto* world = art->AddComponent<engine::TextMesh>();
  // The plain object has no TextMesh, and its call passes without a script error.
  Run("GantryWrap.Set3DTextContent(art, 'Lv. 3') GantryWrap.Set3DTextContent(plain, 'none')");
  EXPECT_EQ(world->text(), "Lv. 3");
}

TEST_F(ScriptWidgetsTest, AnimatorFunctions) {
  std::string error;
  // Builds one layer with two looping states. No default state is named, and idle, listed first,
  // is the one playing after the first step.
  auto controller = engine::AnimatorController::FromJson(
      {{"parameters", {{{"name", "hit"}, {"type", "trigger"}}, {{"name", "fast"}, {"type", "bool"}}}},
       {"clips", {engine::anim_testing::MoveX("Idle", "", "loop"), engine::anim_testing::MoveX("Run", "", "loop")}},
       {"layers", {{{"states", {{{"name", "idle"}, {"clip", "Idle"}}, {{"name", "run"}, {"clip", "Run"}}}}}}}},
      "Hero", error);
  // The loader gives its reason in error, which is printed when no controller comes back.
  ASSERT_NE(controller, nullptr) << error;
  auto* animator = go->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(controller);
  Step();
  EXPECT_TRUE(Eval<bool>("GantryWrap.IsAnimatorInStateInfo(go, 'idle') and not GantryWrap.IsAnimatorInStateInfo(go, 'run')"));
  // One trigger and one bool are set, so the reset can be seen to leave the bool alone.
  animator->SetTrigger("hit");
  animator->SetBool("fast", true);
  Run("GantryWrap.ResetAllTrigger(go) GantryWrap.SetAnimatorCycleOffset(go, 50)");
  EXPECT_TRUE(animator->GetBool("fast"));  // triggers only
  // An update of zero seconds applies the new offset without moving time on, so the normalized
  // time should still be close to 50 / 100 = 0.5.
  animator->Update(0);
  // 50 percent plays from the middle: a float division, not an integer one.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
}

TEST_F(ScriptWidgetsTest, MaterialsFromTheContainer) {
  auto* container = go->AddComponent<MaterialContainer>();
  auto normal = std::make_unique<engine::Material>("UI/Default", "normal");
  auto lit = std::make_unique<engine::Material>("UI/Default", "lit");
  // The container's list holds raw pointers; the two unique_ptrs above own the materials and must
  // live as long as the list is used.
  container->materials = {normal.get(), lit.get()};
  auto* image = go->AddComponent<engine::Image>();
  engine::GameObject* child = engine::GameObject::Create("Child", go->transform());
  auto* child_image = child->AddComponent<engine::Image>();
  child->SetActive(false);
  // The index counts from zero, so 1 picks lit. With two materials, 2 is already out of range.
  Run("GantryWrap.ChangeMaterial(go, 1)");
  EXPECT_EQ(image->material(), lit.get());
  Run("GantryWrap.ChangeMaterial(go, 2)");  // not below the count: nothing
  EXPECT_EQ(image->material(), lit.get());
  // -1 is a request for the image's default material, not an index error.
  Run("GantryWrap.ChangeMaterial(go, -1)");
  EXPECT_EQ(image->material(), image->defaultMaterial());
  Run("GantryWrap.ChangeMaterials(go, 0)");  // inactive children too
  EXPECT_EQ(child_image->material(), normal.get());
  // Here a negative index is an error, unlike in ChangeMaterial. It is checked before the
  // renderer: Widget has none, yet the message is about the index.
  EXPECT_TRUE(Raises("GantryWrap.ChangeSkinMaterial(go, -1)", "is negative"));
  EXPECT_TRUE(Raises("GantryWrap.ChangeSkinMaterial(go, 0)", "Widget has no Renderer"));
}

TEST_F(ScriptWidgetsTest, LayersByNameAndUnknownNames) {
  engine::GameObject* child = engine::GameObject::Create("Child", go->transform());
  child->SetActive(false);
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  auto* camera = eye->AddComponent<engine::Camera>();
  // Starting from an empty mask, the result shows exactly which bits OpenLayer sets.
  camera->cullingMask = 0;
  Run("eye = Engine.GameObject.Find('Eye') GantryWrap.SetGameObjectLayer(go, 'UI') GantryWrap.OpenLayer(eye, 'Water')");
  // UI is layer 5, and the inactive child gets it along with its parent.
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(child->layer(), 5);
  // Water is layer 4, so opening it sets bit 4, which makes the mask 16.
  EXPECT_EQ(camera->cullingMask, 1 << 4);
  engine::ScopedLogCapture log;
  Run("GantryWrap.SetGameObjectLayer(go, 'Nowhere') GantryWrap.OpenLayer(eye, 'Nowhere')");
  EXPECT_EQ(go->layer(), 5);
  EXPECT_EQ(camera->cullingMask, 1 << 4);  // never layer 31
  const auto lines = log.Lines(engine::LogLevel::Warning);
  // Each of the two calls with an unknown name logs one warning and changes nothing.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'Nowhere'"), std::string::npos) << lines[0];
  EXPECT_TRUE(Raises("GantryWrap.SetGameObjectLayer(nil, 'UI')", "GantryWrap.SetGameObjectLayer: the object is nil"));
}

TEST_F(ScriptWidgetsTest, FadesStepTheCanvasRendererAndANewFadeReplacesTheLast) {
  auto* image = go->AddComponent<engine::Image>();
  engine::CanvasRenderer* cr = image->canvasRenderer();
  Run("GantryWrap.FadeAlpha(go, 0, 1, 0.5)");
  // The start value is written by the call itself; no frame has run yet.
  EXPECT_FLOAT_EQ(cr->GetAlpha(), 0);
  // 15 frames of 1/60 s make 0.25 s, half of the 0.5 s fade, so alpha is halfway from 0 to 1.
  Step(15);  // a quarter second
  EXPECT_NEAR(cr->GetAlpha(), 0.5f, 0.02f);
  Run("GantryWrap.FadeColor(go, Color.New(0, 0, 0, 1), Color.New(1, 1, 1, 0), 0.25)");
  EXPECT_EQ(cr->GetColor(), engine::Color(0, 0, 0, 1));
  // 30 frames make 0.5 s, well past the 0.25 s colour fade. An alpha fade still running would have
  // reached 1 by now, so the check below can tell that it stopped.
  Step(30);
  EXPECT_EQ(cr->GetColor(), engine::Color(1, 1, 1, 0));
  // The alpha fade was replaced: the renderer's own alpha stayed where it was.
  EXPECT_NEAR(cr->GetAlpha(), 0.5f, 0.02f);
  // Finished and replaced fades both leave the list of running ones, so nothing remains to be
  // stepped.
  EXPECT_EQ(engine::Graphic::crossFadeCount(), 0);
}

TEST_F(ScriptWidgetsTest, PlatformAndReferenceFunctions) {
  Run("LuaHelper.SetBackgroundLoadingPriority(true)");
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), 4);
  Run("LuaHelper.SetBackgroundLoadingPriority(false)");
  EXPECT_EQ(engine::Application::backgroundLoadingPriority(), 0);

  // Tied references: none for a nil object; inactive children are skipped by the dispose.
  engine::GameObject* child = engine::GameObject::Create("Child", go->transform());
  // Other functions may already be held in the registry, so the checks below compare with this
  // count and not with zero.
  const int base = RegistryFunctions();
  // Three functions are passed but two are kept, because the nil object has nothing to tie one to.
  Run("LuaHelper.AddLuaFunction(nil, function() end)"
      "LuaHelper.AddLuaFunction(go, function() end)"
      "LuaHelper.AddLuaFunction(Engine.GameObject.Find('Child'), function() end)");
  EXPECT_EQ(RegistryFunctions(), base + 2);
  child->SetActive(false);
  Run("LuaHelper.DisposeLuaFunction(go)");
  // One of the two was released: go's own. The function tied to the inactive child is still held.
  EXPECT_EQ(RegistryFunctions(), base + 1);

  // Script text runs; bytecode is refused.
  Run("LuaHelper.ExecuteLuaCode('ran = 1')");
  EXPECT_EQ(Eval<int>("ran"), 1);
  EXPECT_TRUE(Raises("LuaHelper.ExecuteLuaCode(string.dump(function() ran = 2 end))", "binary"));
  // Still 1 and not 2, so the bytecode was rejected before any of it ran.
  EXPECT_EQ(Eval<int>("ran"), 1);
  Run("LuaHelper.SetAOEShaderGlobalRotation(30) LuaHelper.SetShaderGlobalMaximumLOD(200)");
  EXPECT_EQ(engine::Shader::GetGlobalFloat("_LightRotation"), 30);
  EXPECT_EQ(engine::Shader::globalMaximumLOD(), 200);
  // The limit is global to the process, so it is raised to the largest 32-bit signed value to stop
  // 200 from carrying over into later tests.
  engine::Shader::set_globalMaximumLOD(0x7fffffff);
}

TEST_F(ScriptWidgetsTest, CanvasesGroupsComponentsAndTextureContainers) {
  engine::UiComponentTypes::RegisterAll();  // the look-up by type name
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* image = go->AddComponent<engine::Image>();
  Run("LuaHelper.SetCanvasGroupAlpha(go, 0.25) LuaHelper.SetComponentStatus(go, 'Image', false)"
      "GantryWrap.SetCanvasOrder(go, 12, false)");
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FALSE(image->enabled());
  auto* canvas = go->GetComponent<engine::Canvas>();
  // The test added no Canvas to this object, so SetCanvasOrder has to supply one before it can set
  // the order.
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 12);
  // An unknown type name and a nil object both pass without a script error, which Run checks.
  Run("LuaHelper.SetComponentStatus(go, 'NoSuchType', true) LuaHelper.SetComponentStatus(nil, 'Image', true)");
  engine::ScopedLogCapture log;
  // An object without a container gets one log line and no script error; a nil object, tested
  // below, raises one.
  Run("LuaHelper.ChangeMaterialTexture(go, 0)");
  ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error)[0], "Widget has no texture container");
  EXPECT_TRUE(Raises("LuaHelper.ChangeMaterialTexture(nil, 0)", "LuaHelper.ChangeMaterialTexture: the object is nil"));
}

}  // namespace
