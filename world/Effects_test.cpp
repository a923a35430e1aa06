// Custom lights, shadows and post effects: globals frame by frame, images read back, sizes and
// passes from the frame record, and the render textures they own.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTesting.h"
#include "world/BattleHelper.h"
#include "world/BloomEffect.h"
#include "world/CustomPointLight.h"
#include "world/CustomShadowCamera.h"
#include "world/DissolveControl.h"
#include "world/MaterialFlashColor.h"
#include "world/RegisterLighting.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::Material;
using engine::MeshRenderer;
using engine::RenderEvent;
using engine::RenderTexture;
using engine::ScopedLogCapture;
using engine::Shader;
using engine::Vector4;

// Checks lighting, shadow and post effects from three sides: the shader globals and material
// properties they set, the pixels that reach the screen, and the record of passes and textures
// made. Tests build a scene from MakeCamera, Quad and Unlit, call Step to run a frame, then read
// the results. Quads hold their material by raw pointer, so a test keeps the owner returned by
// Unlit alive as long as it renders. BloomTest adds recorded runs outside a scene, and
// UnitEffectsTest a ready-made unit with a pixel count.
class EffectsTest : public engine::render_testing::RenderTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so the engine side exists before the lighting components
    // are registered.
    RenderTest::SetUp();
    world::RegisterLighting();
  }
  // The default camera shows two world units over 64 pixels, so a quad of size 2 fills the screen
  // and one of size 1 covers 32 x 32 pixels. The object takes its material's name.
  MeshRenderer* Quad(Material* material, engine::Vector3 at, float size, int layer = 0) {
    GameObject* go = GameObject::Create(material->name());
    go->set_layer(layer);
    go->transform()->set_position(at);
    go->transform()->set_localScale({size, size, 1});
    go->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material);
    return r;
  }
  static std::unique_ptr<Material> Unlit(const char* name, Color c, const char* shader = "Mesh/Unlit") {
    auto m = std::make_unique<Material>(Shader::Find(shader), name);
    m->SetColor("_Color", c);
    return m;
  }
};

// -- Globals ---------------------------------------------------------------------------------

TEST_F(EffectsTest, PointLightsPublishTheirGlobalsAndTheFirstDestroyedSwitchesTheKeywordOff) {
  GameObject* a = GameObject::Create("a");
  a->transform()->set_position({1, 2, 3});
  auto* light = a->AddComponent<CustomPointLight>();
  light->_PointLightAttenParam = {0.5f, 1, 2, 3};
  light->_PointLightColor = {1, 0.5f, 0.25f, 1};
  EXPECT_TRUE(Shader::IsKeywordEnabled("POINT_LIGHT_ON"));
  GameObject* b = GameObject::Create("b");
  b->AddComponent<CustomPointLight>();
  // Destroying b at once switches the keyword off although a's light is still alive, and the
  // frames that follow do not switch it back on. The light on a goes on publishing its values
  // regardless.
  engine::Object::DestroyImmediate(b);
  a->AddComponent<FxLightPositionUpdate>();
  // Two positions show that the globals are written anew in each frame and not just at creation; w
  // stays 0.
  for (float x : {1.0f, 4.0f}) {
    a->transform()->set_position({x, 2, 3});
    Step();
    EXPECT_EQ(Shader::GetGlobalVector("_PointLightPosition"), (Vector4{x, 2, 3, 0}));
    EXPECT_EQ(Shader::GetGlobalVector("_FxLightPosition"), (Vector4{x, 2, 3, 0}));
  }
  EXPECT_FALSE(Shader::IsKeywordEnabled("POINT_LIGHT_ON"));
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam"), (Vector4{0.5f, 1, 2, 3}));
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightColor"), (Vector4{1, 0.5f, 0.25f, 1}));
}

TEST_F(EffectsTest, IndexedLightsRebuildTheirNamesOnlyWhenTheIndexChanges) {
  const Vector4 resting{1, 1, 1, 0};
  for (int max : {3, 0}) {
    // Clears what the previous round published, so that with a maximum of 0 the names must read as
    // the zero vector.
    Shader::ResetGlobals();
    GameObject* mgr = GameObject::Create("mgr");
    // The manager is inactive while its maximum is set, so it wakes with the final value. With 3,
    // names 1 to 3 get the resting value (1, 1, 1, 0); with 0, none does.
    mgr->SetActive(false);
    mgr->AddComponent<CustomLightFogDissolveMgr>()->maxLightNum = max;
    mgr->SetActive(true);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam" + std::to_string(i)), max >= i ? resting : Vector4{});
  }
  GameObject* go = GameObject::Create("fog light");
  go->transform()->set_position({5, 0, 1});
  auto* light = go->AddComponent<CustomLightFogDissolve>();
  light->pointLightAttenParam = {2, 3, 4, 5};
  // The counter is static and runs on across lights, so only the difference counts: two frames at
  // one index may build the names once.
  const int built = CustomLightFogDissolve::namesBuilt;
  Step();
  Step();
  EXPECT_EQ(CustomLightFogDissolve::namesBuilt, built + 1);
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightPosition1"), (Vector4{5, 0, 1, 0}));
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam1"), (Vector4{2, 3, 4, 5}));
  // Moving to index 2 publishes under the new names and leaves index 1 with its last values, (2,
  // 3, 4, 5); nothing resets the slot left behind.
  light->pointLightIndex = 2;
  light->pointLightAttenParam = {6, 7, 8, 9};
  go->transform()->set_position({0, 1, 0});
  Step();
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam2"), (Vector4{6, 7, 8, 9}));
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightPosition2"), (Vector4{0, 1, 0, 0}));
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam1"), (Vector4{2, 3, 4, 5}));
  // Disabling puts only the attenuation of the current index back to resting; the position keeps
  // its last value.
  light->set_enabled(false);
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightAttenParam2"), resting);
  EXPECT_EQ(Shader::GetGlobalVector("_PointLightPosition2"), (Vector4{0, 1, 0, 0}));
}

TEST_F(EffectsTest, AnimatorsEvaluateTheirCurvesAndAZeroDurationGivesNoNaN) {
  struct Case {
    const char* what;
    float duration;
    float seconds;
    float want_x, want_w;
  };
  // Curves: the loop's k = t / 2 over seconds, the one-shot's k = t over 0..1.
  const Case cases[] = {
      {"loop at 5 s of 2 s: the curve at 1 s", 2, 5, 1 + (3 - 1) * 0.5f, 10 + (20 - 10) * 1.0f},
      {"zero duration: loop at 0, one-shot at its end", 0, 1, 1, 20},
      {"negative duration", -1, 1, 1, 20},
  };
  // Both animators write to one light: the loop drives x, y and z of the attenuation, the one-shot
  // drives w. In the first case the loop stands at 5 mod 2 = 1 s, where its curve gives 0.5, so x
  // = 1 + 2 * 0.5 = 2; the one-shot is past its end, so w = 20.
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("animated");
    auto* light = go->AddComponent<CustomLightFogDissolve>();
    auto* loop = go->AddComponent<CustomLightFogDissolveAnim>();
    loop->pointLightAttenParam1 = {1, 1, 1};
    loop->pointLightAttenParam2 = {3, 3, 3};
    loop->duration = c.duration;
    // This curve is keyed in seconds, 0 to 2, while the one-shot's below is keyed in the fraction
    // 0 to 1. Swapping them would change the expected x.
    loop->curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
    auto* once = go->AddComponent<CustomLightFogDissolveIntensityAnim>();
    once->beginIntensity = 10;
    once->endIntensity = 20;
    once->duration = c.duration;
    once->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // A quarter second is exact in binary, so 20 steps add up to 5 s without drift.
    const int frames = static_cast<int>(std::lround(c.seconds / 0.25f));
    for (int i = 0; i < frames; ++i) player->Step(0.25f);
    EXPECT_NEAR(light->pointLightAttenParam.x, c.want_x, 1e-4f) << c.what;
    EXPECT_NEAR(light->pointLightAttenParam.w, c.want_w, 1e-4f) << c.what;
    EXPECT_FALSE(std::isnan(Shader::GetGlobalVector("_PointLightAttenParam1").x)) << c.what;
    // Immediate destruction keeps this light from writing the same globals during the next case.
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(EffectsTest, GlobalShaderTextureSetsItsEntriesOnceAndLeaves) {
  engine::Texture2D tex(2, 2, "tex");
  GameObject* go = GameObject::Create("globals");
  go->SetActive(false);
  auto* setter = go->AddComponent<GlobalShaderTexture>();
  // The list is optional and so is each entry. An absent entry and one without a texture come
  // before the good one, so the test also shows that they do not stop the walk through the list.
  setter->settings = std::vector<std::optional<GlobalShaderTextureSetting>>{
      std::nullopt, GlobalShaderTextureSetting{"", &tex}, GlobalShaderTextureSetting{"_NoTex", nullptr},
      GlobalShaderTextureSetting{"_Noise", &tex}};
  go->SetActive(true);
  Step();
  EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), &tex);
  EXPECT_EQ(Shader::GetGlobalTexture("_NoTex"), nullptr);
  EXPECT_EQ(GameObject::Find("globals"), nullptr);
  // No list at all: nothing set and the object stays; an empty list: it leaves.
  GameObject* none = GameObject::Create("none");
  none->AddComponent<GlobalShaderTexture>();
  GameObject* empty = GameObject::Create("empty");
  // The list is emplaced after the component was added to an active object and still counts,
  // because it is read in the following step.
  empty->AddComponent<GlobalShaderTexture>()->settings.emplace();
  Step();
  EXPECT_NE(GameObject::Find("none"), nullptr);
  EXPECT_EQ(GameObject::Find("empty"), nullptr);
}

// -- Shadows and the light image -------------------------------------------------------------

TEST_F(EffectsTest, TheShadowMapDarkensReceiversBehindTheCasterAndUpdateOnceRendersOnce) {
  const int kCasters = 8;
  // The main camera leaves out the caster layer, so the red quad itself never shows on screen and
  // only its shadow can. The shadow camera has the lower depth and so renders first, which makes
  // its map ready for the main camera in the same frame.
  Camera* main = MakeCamera({0, 0, 0, 1});
  main->cullingMask = ~(1 << kCasters);
  Camera* shadow_cam = MakeCamera({1, 1, 1, 1}, -1, "ShadowCam");
  auto* shadow = shadow_cam->gameObject()->AddComponent<CustomShadowCamera>();
  shadow->renderTextureSize = {64, 64};
  shadow->shader = Shader::Find("Fx/ShadowCaster");
  shadow->updateOnce = true;
  int renders = 0;
  // Counts the renders of the shadow camera alone; the comparison adds 1 or 0.
  const int hook = Camera::AddPreRender([&](Camera* c) { renders += c == shadow_cam; });
  auto receiver_owned = Unlit("receiver", {1, 1, 1, 1}, "World/CustomShadow");
  Material& receiver = *receiver_owned;
  Quad(&receiver, {0, 0, 20}, 2);
  auto caster_owned = Unlit("caster", {1, 0, 0, 1});
  Material& caster = *caster_owned;
  Quad(&caster, {-0.5f, 0, 5}, 1, kCasters);  // the left half, seen only by the shadow camera
  Step();
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(Shader::GetGlobalTexture("_gShadowMapTexture"), shadow->shadowMap());
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_gShadowStrength"), 0.5f);
  const engine::Matrix4x4 first = Shader::GetGlobalMatrix("_gWorldToShadow");
  EXPECT_EQ(first, shadow->GetLightProjectMatrix());
  // The caster spans x from -1 to 0, which is the left half of the screen. Pixel 16 lies behind it
  // and gets half strength, 255 * 0.5 = 128 rounded; pixel 48 lies in the open.
  EXPECT_PIXEL(ScreenPixel(16, 32), 128, 128, 128, 255);
  EXPECT_PIXEL(ScreenPixel(48, 32), 255, 255, 255, 255);
  // The camera moves, yet neither a new render nor a new matrix may follow. Map and matrix have to
  // stay a pair, or receivers would look the shadow up in the wrong place.
  shadow_cam->transform()->set_position({3, 0, 0});
  Step();
  EXPECT_EQ(renders, 1);
  // The callback captures locals by reference, so it has to be removed before they go out of
  // scope.
  Camera::RemoveCallback(hook);
  EXPECT_EQ(Shader::GetGlobalMatrix("_gWorldToShadow"), first);

  ScopedLogCapture log;
  Camera* bad_cam = MakeCamera({1, 1, 1, 1}, -2, "BadShadowCam");
  auto* bad = bad_cam->gameObject()->AddComponent<CustomShadowCamera>();
  // A zero width is refused with a single error, and the component switches itself off.
  bad->renderTextureSize = {0, 64};
  Step();
  EXPECT_FALSE(bad->enabled());
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

TEST_F(EffectsTest, TheProjectorShadowsOnlyReceivingLayersAndFollowsSizeAndDeviceLoss) {
  const int kCasters = 8, kOther = 9;
  Camera* main = MakeCamera({0, 0, 0, 1});
  main->cullingMask = ~(1 << kCasters);
  GameObject* go = GameObject::Create("projector");
  // Projector, camera and shadow component are wired up while the object is inactive, so that
  // enabling sees the complete set. The image is bound to the material as soon as the object is
  // active, before any frame.
  go->SetActive(false);
  Material shadow_mat(Shader::Find("Fx/ProjectorShadow"), "projector shadow");
  auto* projector = go->AddComponent<engine::Projector>();
  projector->material = &shadow_mat;
  auto* caster_cam = go->AddComponent<Camera>();
  caster_cam->depth = -1;
  caster_cam->nearClipPlane = 0.1f;
  caster_cam->farClipPlane = 100;
  auto* dsp = go->AddComponent<DynamicShadowProjector>();
  dsp->shadowCasterLayer = 1 << kCasters;
  dsp->shadowReceiveLayer = 1 << 0;
  dsp->orthographic = 1;
  dsp->rtWidth = dsp->rtHeight = 32;
  go->SetActive(true);
  // The projector wants the layers to leave out, so the receive mask is inverted: receiving on
  // layer 0 alone gives ~1.
  EXPECT_EQ(projector->ignoreLayers, ~1);
  EXPECT_EQ(shadow_mat.GetTexture("_ShadowTex"), dsp->casterImage());

  auto white_owned = Unlit("white", {1, 1, 1, 1});
  Material& white = *white_owned;
  // The scale given to Quad is overwritten: 2 wide and 1 high at y = 0.5 fills the top half, and
  // the twin below fills the bottom half on a layer that does not receive.
  Quad(&white, {0, 0.5f, 20}, 2)->transform()->set_localScale({2, 1, 1});  // top half: receives
  Quad(&white, {0, -0.5f, 20}, 2, kOther)->transform()->set_localScale({2, 1, 1});
  Material caster(Shader::Find("Sprite/Default"), "caster");
  Quad(&caster, {-0.5f, 0, 5}, 1, kCasters)->transform()->set_localScale({1, 2, 1});
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 48), 0, 0, 0, 255);        // receiving, behind the caster
  EXPECT_PIXEL(ScreenPixel(48, 48), 255, 255, 255, 255);  // receiving, in the open
  EXPECT_PIXEL(ScreenPixel(16, 16), 255, 255, 255, 255);  // behind the caster, another layer

  RenderTexture* before = dsp->casterImage();
  // A new width is picked up in the next frame. Material and camera must both be pointed at the
  // new image, or one would go on using the old size.
  dsp->rtWidth = 64;
  Step();
  ASSERT_NE(dsp->casterImage(), nullptr);
  EXPECT_EQ(dsp->casterImage()->width(), 64);
  EXPECT_EQ(shadow_mat.GetTexture("_ShadowTex"), dsp->casterImage());
  EXPECT_EQ(caster_cam->targetTexture(), dsp->casterImage());
  (void)before;
  // After the loss a new image has to be made and bound again; the old pointer is only compared,
  // never read through.
  engine::GraphicsDevice::SimulateDeviceLoss();
  RenderTexture* lost = dsp->casterImage();
  Step();
  EXPECT_NE(dsp->casterImage(), lost);
  EXPECT_TRUE(dsp->casterImage()->IsCreated());
  EXPECT_EQ(shadow_mat.GetTexture("_ShadowTex"), dsp->casterImage());
  EXPECT_PIXEL(ScreenPixel(16, 48), 0, 0, 0, 255);

  // A refused size: one error, no image, no retry until the size changes.
  ScopedLogCapture log;
  dsp->rtWidth = 0;
  Step();
  Step();
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
  EXPECT_EQ(dsp->casterImage(), nullptr);
  EXPECT_EQ(shadow_mat.GetTexture("_ShadowTex"), nullptr);  // released: reads as none
  // A changed size lifts the refusal, so the next frame makes an image again.
  dsp->rtWidth = 16;
  Step();
  EXPECT_EQ(dsp->casterImage()->width(), 16);
}

TEST_F(EffectsTest, TheLightImageTintsTheScreen) {
  Camera* main = MakeCamera({0, 0, 0, 1});
  main->cullingMask = 1;
  auto white_owned = Unlit("white", {1, 1, 1, 1});
  Material& white = *white_owned;
  Quad(&white, {0, 0, 5}, 2);
  Camera* light_cam = MakeCamera({0.5f, 1, 0.25f, 1}, -5, "LightCam");
  // The light camera is off as a component, yet the tint expected below shows that its image is
  // still filled.
  light_cam->set_enabled(false);
  // Capturing starts before the component without a light camera is made, so the single error
  // counted at the end also proves that this one switched itself off without logging an error.
  ScopedLogCapture log;
  auto* lonely = GameObject::Create("lonely")->AddComponent<LightingSystem>();
  EXPECT_FALSE(lonely->enabled());

  Material overlay(Shader::Find("Fx/LightCombine"), "overlay");
  main->gameObject()->SetActive(false);
  auto* lighting = main->gameObject()->AddComponent<LightingSystem>();
  lighting->lightCamera = light_cam;
  lighting->lightOverlayMaterial = &overlay;
  // Nothing in the scene lies on layer 10, so the light image holds just its camera's background,
  // (0.5, 1, 0.25). Over the white quad this gives 128, 255, 64.
  lighting->cullingMask = 1 << 10;
  main->gameObject()->SetActive(true);
  EXPECT_EQ(light_cam->cullingMask, 1 << 10);
  EXPECT_TRUE(light_cam->orthographic);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 128, 255, 64, 255);
  // The ambient image has a width of its own, while the blit image follows the screen, here 64
  // pixels and later 48 high.
  EXPECT_EQ(lighting->ambientTexture()->width(), 128);
  EXPECT_EQ(lighting->screenBlitTexture()->width(), 64);
  EXPECT_EQ(overlay.GetTexture("_AddTexture"), lighting->ambientTexture());
  // From the second frame on nothing is made.
  const uint64_t made = RenderTexture::madeCount();
  Step();
  EXPECT_EQ(RenderTexture::madeCount(), made);
  engine::Screen::SetResolution(32, 48);
  Step();
  EXPECT_EQ(lighting->screenBlitTexture()->height(), 48);
  // Nothing borrowed from the texture pool may still be out once the frame is over.
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  // Lost by the device: made again and bound again.
  engine::GraphicsDevice::SimulateDeviceLoss();
  Step();
  EXPECT_TRUE(lighting->ambientTexture()->IsCreated());
  EXPECT_EQ(light_cam->targetTexture(), lighting->ambientTexture());
  EXPECT_EQ(overlay.GetTexture("_AddTexture"), lighting->ambientTexture());
  EXPECT_PIXEL(ScreenPixel(16, 16), 128, 255, 64, 255);
  // A width of 9000 is refused; two frames with it must log one error, not one each.
  lighting->ambientTextureWidth = 9000;
  Step();
  Step();
  EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u);
}

// -- Post effects ----------------------------------------------------------------------------

class BloomTest : public EffectsTest {
 protected:
  // Runs the bloom over a w x h source into a same-size destination, recording the frame.
  std::vector<RenderEvent> Run(BloomEffect& bloom, int w, int h) {
    RenderTexture source(w, h, 0, engine::RenderTextureFormat::Default, "source");
    RenderTexture dest(w, h, 0, engine::RenderTextureFormat::Default, "dest");
    // Recording starts after source and destination are made, so the events returned are those of
    // the bloom itself.
    engine::Graphics::BeginFrameRecord();
    bloom.OnRenderImage(&source, &dest);
    // Holds for each run, whatever the number of levels: each temporary image taken for a level
    // was given back.
    EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
    return engine::Graphics::frameRecord().events;
  }
  BloomEffect* Make(int iterations) {
    auto* bloom = GameObject::Create("bloom")->AddComponent<BloomEffect>();
    bloom->bloomShader = Shader::Find("Fx/BloomBox");
    bloom->iterations = iterations;
    return bloom;
  }
};

TEST_F(BloomTest, LevelsHalveDownAndComeBackUpBeforeTheApplyPass) {
  struct Step {
    int pass, w, h;
  };
  struct Case {
    int iterations, w, h;
    std::vector<Step> want;
  };
  // Pass 0 writes the first level at full size, pass 1 halves, pass 2 goes back up and pass 3
  // applies. With n levels that makes n + (n - 1) + 1 = 2n events: four levels give 8. At 6 x 6
  // the chain stops after 3 x 3, since the next half would be 1, so five requested levels shrink
  // to two and 4 events.
  const std::vector<Case> cases = {
      {4, 1280, 720, {{0, 1280, 720}, {1, 640, 360}, {1, 320, 180}, {1, 160, 90}, {2, 320, 180}, {2, 640, 360},
                      {2, 1280, 720}, {3, 1280, 720}}},
      {5, 6, 6, {{0, 6, 6}, {1, 3, 3}, {2, 6, 6}, {3, 6, 6}}},
      {1, 8, 8, {{0, 8, 8}, {3, 8, 8}}},
      {0, 8, 8, {{0, 8, 8}, {3, 8, 8}}},  // clamped to 1
      {20, 1024, 1024, {}},               // clamped to 8: checked by count below
  };
  for (const Case& c : cases) {
    const std::vector<RenderEvent> events = Run(*Make(c.iterations), c.w, c.h);
    if (c.want.empty()) {
      EXPECT_EQ(events.size(), 16u);  // 8 levels down, 7 up, the apply pass
      continue;
    }
    // An assertion, not an expectation: the loop below indexes the wanted list by the event count
    // and must not run past its end.
    ASSERT_EQ(events.size(), c.want.size()) << c.iterations;
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].pass, c.want[i].pass) << c.iterations << " step " << i;
      EXPECT_EQ(events[i].width, c.want[i].w) << c.iterations << " step " << i;
      EXPECT_EQ(events[i].height, c.want[i].h) << c.iterations << " step " << i;
    }
  }
}

TEST_F(BloomTest, ThresholdAndDebugFollowTheSettings) {
  BloomEffect* bloom = Make(2);
  Run(*bloom, 16, 16);
  // The numbers fit a threshold of 1 with a knee k = 0.50001: 1 - k = 0.49999, 2k = 1.00002 and
  // 0.25 / k = 0.49999. The small addition to k keeps the last division away from zero.
  const Vector4 t = bloom->bloomMaterial()->GetVector("_Threshold");
  EXPECT_NEAR(t.x, 1, 1e-5f);
  EXPECT_NEAR(t.y, 0.49999f, 1e-5f);
  EXPECT_NEAR(t.z, 1.00002f, 1e-5f);
  EXPECT_NEAR(t.w, 0.49999f, 1e-5f);
  EXPECT_NEAR(bloom->bloomMaterial()->GetFloat("_Intensity"), engine::Mathf::GammaToLinearSpace(0.1f), 1e-6f);
  BloomEffect* debug = Make(2);
  debug->debug = true;
  const auto events = Run(*debug, 16, 16);
  // In debug mode the frame ends on the upward pass. The apply pass does not run, so the source
  // image is not bound to the material either.
  EXPECT_EQ(events.back().pass, 2);
  EXPECT_EQ(debug->bloomMaterial()->GetTexture("_SourceTex"), nullptr);
}

TEST_F(BloomTest, ABrightSpotBleedsIntoItsNeighbours) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  auto bright_owned = Unlit("bright", {1, 1, 1, 1});
  Material& bright = *bright_owned;
  Quad(&bright, {0, 0, 5}, 0.125f);  // 4 x 4 pixels in the middle
  Step();
  // Before the bloom, a pixel 12 rows above the centre is black, which shows that the spot alone
  // does not reach out there.
  EXPECT_PIXEL(ScreenPixel(32, 44), 0, 0, 0, 255);
  cam->gameObject()->SetActive(false);
  auto* bloom = cam->gameObject()->AddComponent<BloomEffect>();
  bloom->bloomShader = Shader::Find("Fx/BloomBox");
  bloom->iterations = 4;
  // White at 1 is above this threshold and feeds the bloom; the black background adds nothing, so
  // light found outside the spot has come from it.
  bloom->threshold = 0.5f;
  bloom->intensity = 10;
  cam->gameObject()->SetActive(true);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 255, 255, 255);
  // Row 38 lies outside the spot, which ends at row 33. Equal red and green mean the glow keeps
  // the neutral colour of the white source.
  const engine::Color32 near = ScreenPixel(32, 38);
  EXPECT_GT(near.r, 10);
  EXPECT_EQ(near.r, near.g);
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  // The first bloom frame fills the pool; the second must get by with those textures.
  const uint64_t made = RenderTexture::madeCount();
  Step();
  EXPECT_EQ(RenderTexture::madeCount(), made);
}

TEST_F(EffectsTest, TheColourEffectDrawsThroughItsMaterialOrPassesTheImage) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  auto red_owned = Unlit("red", {1, 0, 0, 1});
  Material& red = *red_owned;
  Quad(&red, {0, 0, 5}, 2);
  auto* effect = cam->gameObject()->AddComponent<CameraColorEffect>();
  // Without a material the effect has to hand the image on unchanged, or the screen would lose the
  // scene.
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  Material grey(Shader::Find("Fx/ColorEffect"), "grey");
  grey.SetFloat("_GreyAmount", 1);
  effect->_material = &grey;
  Step();
  // Full grey turns pure red into its luminance: 255 * 0.299 = 76.
  EXPECT_PIXEL(ScreenPixel(32, 32), 76, 76, 76, 255);
}

TEST_F(EffectsTest, LowOverdrawAndMaterialTargetsOwnTheirTextures) {
  engine::Screen::SetResolution(1920, 1080);
  struct Case {
    int downScale, w, h;
    bool child;
  };
  // A divisor of 2 gives 1920 / 2 = 960 by 1080 / 2 = 540; zero and negative values fall back to
  // the full screen size instead of dividing.
  const Case cases[] = {{2, 960, 540, true}, {0, 1920, 1080, false}, {-3, 1920, 1080, true}};
  for (const Case& c : cases) {
    Camera* cam = MakeCamera({0, 0, 0, 1}, 0, "low");
    cam->orthographicSize = 2;
    auto quad_mat_owned = Unlit("quad", {1, 1, 1, 1});
  Material& quad_mat = *quad_mat_owned;
    MeshRenderer* quad = nullptr;
    if (c.child) {
      quad = Quad(&quad_mat, {0, 0, 1}, 1);
      quad->transform()->SetParent(cam->transform());
    }
    auto* low = cam->gameObject()->AddComponent<CreateRTForLowOverdraw>();
    low->downScale = c.downScale;
    Step();
    ASSERT_NE(low->renderTexture(), nullptr);
    EXPECT_EQ(low->renderTexture()->width(), c.w);
    EXPECT_EQ(low->renderTexture()->height(), c.h);
    EXPECT_EQ(cam->targetTexture(), low->renderTexture());
    if (quad) {
      EXPECT_EQ(quad->material()->GetTexture("_MainTex"), low->renderTexture());
      EXPECT_EQ(quad_mat.GetTexture("_MainTex"), nullptr);  // the shared one is left alone
      // The child is scaled to fill the view: an orthographic size of 2 is half the height, so y =
      // 4, and x = 4 * 1920 / 1080 = 7.11.
      EXPECT_NEAR(quad->transform()->localScale().y, 4, 1e-5f);
      EXPECT_NEAR(quad->transform()->localScale().x, 4 * 1920.0f / 1080, 1e-3f);
    }
    // The quad goes with its parent camera here, before the local material it points to is
    // released at the end of the round.
    engine::Object::DestroyImmediate(cam->gameObject());
  }
  engine::Screen::SetResolution(64, 64);

  Camera* cam = MakeCamera({0, 1, 0, 1}, -1, "to material");
  auto target_mat_owned = Unlit("target", {1, 1, 1, 1});
  Material& target_mat = *target_mat_owned;
  MeshRenderer* target = Quad(&target_mat, {0, 0, 5}, 2);
  cam->gameObject()->SetActive(false);
  auto* r2m = cam->gameObject()->AddComponent<Render2MatTex>();
  r2m->targetGameObject = target->gameObject();
  r2m->textureName = "_MainTex";
  r2m->renderTextureSize = {16, 8};
  cam->gameObject()->SetActive(true);
  // Unlike the effect above, this one writes to the shared material, and it does so on enabling,
  // before any frame is run.
  EXPECT_EQ(target_mat.GetTexture("_MainTex"), r2m->renderTexture());
  EXPECT_EQ(r2m->renderTexture()->height(), 8);
  engine::Object::DestroyImmediate(cam->gameObject());
  // The texture belongs to the component, so once its object is destroyed the material must read
  // as having none.
  EXPECT_EQ(target_mat.GetTexture("_MainTex"), nullptr);
}

}  // namespace

// -- Battle effects on the unit program --------------------------------------------------------

class UnitEffectsTest : public EffectsTest {
 protected:
  // Puts the unit in front of a blue background. Its colour (1, 0.25, 0.25) reads back as 255, 64,
  // 64, and flash and stone colours are set in advance so that the effects only have to move their
  // amounts.
  void SetUp() override {
    EffectsTest::SetUp();
    engine::RenderSettings::ambientLight = {1, 1, 1, 1};  // the unit shows its own colour
    MakeCamera({0, 0, 1, 1});
    unit_material = Unlit("unit", {1, 0.25f, 0.25f, 1}, "Unit/Model");
    unit_material->SetColor("_FlashColor", {0, 1, 0, 1});
    unit_material->SetColor("_StoneColor", {1, 1, 1, 1});
    unit = Quad(unit_material.get(), {0, 0, 5}, 1);  // covers the screen's middle 32 x 32
  }
  // Of the middle's pixels: how many show the background, the unit, or something else.
  struct Census {
    int background = 0, unit = 0, other = 0;
  };
  // Samples each second pixel from 17 to 45 in both directions, 15 * 15 = 225 in all. The unit
  // covers 16 to 47, so the samples keep clear of its border. Pixels that match neither colour
  // count as other.
  static Census Middle() {
    Census c;
    for (int y = 17; y < 47; y += 2)
      for (int x = 17; x < 47; x += 2) {
        const engine::Color32 p = ScreenPixel(x, y);
        if (engine::render_testing::Near(p, 0, 0, 255, 255)) ++c.background;
        else if (engine::render_testing::Near(p, 255, 64, 64, 255)) ++c.unit;
        else ++c.other;
      }
    return c;
  }
  std::unique_ptr<Material> unit_material;
  MeshRenderer* unit = nullptr;
};

TEST_F(UnitEffectsTest, AFlashBlendsTowardsItsColourAndEndsBackOnTheModel) {
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 64, 64, 255);
  EXPECT_PIXEL(ScreenPixel(4, 4), 0, 0, 255, 255);
  auto* flash = unit->gameObject()->AddComponent<MaterialFlashColor>();
  flash->beginFlashColorRange = 0;
  flash->endFlashColorRange = 1;
  flash->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  flash->duration = 0.5f;
  // A step is 1/60 s, so 15 of them make 0.25 s of the 0.5. Half way from (255, 64, 64) to (0,
  // 255, 0) is 128, 159, 32.
  for (int i = 0; i < 15; ++i) Step();  // t = 0.5: half way to green
  EXPECT_PIXEL(ScreenPixel(32, 32), 128, 159, 32, 255);
  // After 29 steps t = 29 / 30, about 0.97: red is down to about 9 and green up to about 249,
  // hence the limits of 15 and 245.
  for (int i = 0; i < 14; ++i) Step();  // t just under 1: green
  const engine::Color32 full = ScreenPixel(32, 32);
  EXPECT_LT(full.r, 15);
  EXPECT_GT(full.g, 245);
  for (int i = 0; i < 3; ++i) Step();  // past the end: the range is back at 0
  EXPECT_FALSE(flash->enabled());
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 64, 64, 255);
  EXPECT_EQ(unit_material->GetFloat("_FlashColorRange"), 0);  // the shared one untouched
}

TEST_F(UnitEffectsTest, StoneGreysTheModelsOwnCopyAndHidingItBringsTheColourBack) {
  GameObject* hero = GameObject::Create("hero");
  unit->transform()->SetParent(hero->transform());
  unit->gameObject()->AddComponent<MaterialFlashColor>()->set_enabled(false);
  // This quad uses the same shared material and fills the screen, so any grey written to the
  // shared one would show around the hero.
  Quad(unit_material.get(), {0, 0, 6}, 2);  // behind, not under the hero
  BattleHelper::ShowStoneEffect(hero);
  Step();
  const engine::Color32 stone = ScreenPixel(32, 32);
  // Weighted luminance in whole numbers: (76245 + 37568 + 7296) / 1000 = 121.
  const int grey = (255 * 299 + 64 * 587 + 64 * 114) / 1000;
  EXPECT_PIXEL(stone, grey, grey, grey, 255);
  // Pixel 8 lies outside the hero's 16 to 47, so it shows the quad behind.
  EXPECT_PIXEL(ScreenPixel(8, 8), 255, 64, 64, 255);  // the other unit keeps its colour
  BattleHelper::HideStoneEffect(hero);
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 64, 64, 255);
}

TEST_F(UnitEffectsTest, ADissolveEatsTheModelThroughItsEdgeAndStaysGone) {
  auto* dissolve = unit->gameObject()->AddComponent<DissolveControl>();
  dissolve->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  dissolve->duration = 1;
  dissolve->set_enabled(false);
  Step();
  // The component is present but disabled, and all 225 samples still show the unit.
  EXPECT_EQ(Middle().unit, 225);
  dissolve->ResetToBeginning();
  // 30 steps of 1/60 s are half of the one-second duration. The limits are loose because the
  // pattern decides which pixels go first; it only matters that both sides are well represented.
  for (int i = 0; i < 30; ++i) Step();  // half way
  const Census half = Middle();
  EXPECT_GT(half.background, 40);
  EXPECT_GT(half.unit, 40);
  EXPECT_GT(half.other, 0);  // the burning edge
  // 62 steps in total, two beyond the end, so the dissolve has finished and switched itself off.
  for (int i = 0; i < 32; ++i) Step();
  EXPECT_FALSE(dissolve->enabled());
  EXPECT_EQ(Middle().background, 225);
  // The keyword has to stay on in the unit's own copy: it is what keeps the finished model
  // invisible. The shared material never gets it, so other units stay whole.
  EXPECT_TRUE(unit->material()->IsKeywordEnabled("DISSOLVE_ON"));
  EXPECT_FALSE(unit_material->IsKeywordEnabled("DISSOLVE_ON"));
}
