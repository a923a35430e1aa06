/*
 * Drives cameras through a test fixture and checks them by converted points, by pixels read back
 * from the screen, and by logs of callbacks and recorded render events. Most tests build cameras
 * and quads, call Step to run a frame, then sample the result; the conversion and ordering tests
 * query the camera without stepping. Materials, logs and cubemaps are locals handed over by
 * pointer, so they must stay alive through the steps that use them. Tests that change a setting
 * midway step again before sampling, because pixels and logs reflect the last frame rendered.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/assets/Cubemap.h"
#include "engine/assets/Sprite.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTesting.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using render_testing::RenderTest;

class CameraTest : public RenderTest {
 protected:
  // Puts a quad at z = 5, centred on x and y, and names its object after the material. The
  // renderer receives the caller's material pointer, so the material must outlive the frames that
  // draw it.
  MeshRenderer* Quad(Material* material, float x = 0, float y = 0, float size = 2) {
    GameObject* go = GameObject::Create(material->name());
    go->transform()->set_position({x, y, 5});
    go->transform()->set_localScale({size, size, 1});
    go->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Quad());
    auto* r = go->AddComponent<MeshRenderer>();
    r->set_sharedMaterial(material);
    return r;
  }
};

// Compares with a tolerance, since the conversions go through float matrices and exact equality
// would fail on rounding.
void ExpectNear(Vector3 got, Vector3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(CameraTest, ConversionsOfAPerspectiveCameraOnTheDefaultScreen) {
  Screen::SetResolution(1280, 720);
  GameObject* go = GameObject::Create("cam");
  auto* cam = go->AddComponent<Camera>();
  // With 90 degrees the half-height of the view equals the distance (tan 45 = 1), so at distance
  // 10 the top edge is at y = 10.
  cam->fieldOfView = 90;
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10});   // 45 degrees up: the top edge
  ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {0, 10, 10});
  ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.5f, 3}), {320, 360, 3});
  ExpectNear(cam->ScreenToViewportPoint({320, 360, 3}), {0.25f, 0.5f, 3});
  const Ray ray = cam->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  // The ray starts on the near plane, not at the camera's position.
  ExpectNear(ray.origin, {0, 0, cam->nearClipPlane});

  go->transform()->set_position({1, 2, 3});
  // z is the distance from the camera, not the world z: 13 - 3 = 10.
  ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {640, 360, 10});
  cam->rect = {0.5f, 0, 0.5f, 1};   // the right half
  EXPECT_EQ(cam->pixelRect(), (Rect{640, 0, 640, 720}));
  // Screen points include the viewport's offset: the centre of the right half is 640 + 640 / 2 =
  // 960.
  ExpectNear(cam->WorldToScreenPoint({1, 2, 13}), {960, 360, 10});
  EXPECT_EQ(Camera::GetGPUProjectionMatrix(cam->projectionMatrix(), true), cam->projectionMatrix());

  cam->orthographic = true;
  cam->orthographicSize = 5;
  cam->rect = {0, 0, 1, 1};
  // Orthographic size is half the view's height: the point is 7 - 2 = 5 above the camera, exactly
  // the top edge, and 20 - 3 = 17 away.
  ExpectNear(cam->WorldToViewportPoint({1, 7, 20}), {0.5f, 1, 17});
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraInDepthThenCreationOrder) {
  Camera* a = MakeCamera({0, 0, 0, 1}, 2, "a");
  Camera* b = MakeCamera({0, 0, 0, 1}, 1, "b");
  Camera* c = MakeCamera({0, 0, 0, 1}, 1, "c");
  // b and c share depth 1, so creation order decides between them; a was made first but comes last
  // with depth 2.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
  EXPECT_EQ(Camera::main(), nullptr);   // none tagged
  a->gameObject()->set_tag("MainCamera");
  c->gameObject()->set_tag("MainCamera");
  // b precedes c in the order but carries no tag, so it is passed over.
  EXPECT_EQ(Camera::main(), c);
  c->set_enabled(false);
  EXPECT_EQ(Camera::main(), a);
  EXPECT_EQ(Camera::allCamerasCount(), 2);

  Camera* copy = MakeCamera({1, 1, 1, 1}, 0, "copy");
  // The copy starts with depth 0 and a white background, so the checks below can pass only if
  // CopyFrom overwrote both.
  copy->CopyFrom(*a);
  EXPECT_EQ(copy->depth, 2);
  EXPECT_EQ(copy->backgroundColor, a->backgroundColor);
  EXPECT_TRUE(copy->orthographic);
}

TEST_F(CameraTest, ClearFlagsViewportsAndDepthOrder) {
  Camera* back = MakeCamera({1, 0, 0, 1}, 0, "back");
  Camera* left = MakeCamera({0, 1, 0, 1}, 1, "left");
  left->rect = {0, 0, 0.5f, 1};
  Camera* none = MakeCamera({0, 0, 1, 1}, 2, "none");
  // The last camera clears nothing and there is nothing to draw, so its blue must not appear: the
  // left half stays green and the right half red.
  none->clearFlags = CameraClearFlags::Nothing;
  Step();
  EXPECT_PIXEL(ScreenPixel(10, 10), 0, 255, 0, 255);
  EXPECT_PIXEL(ScreenPixel(50, 10), 255, 0, 0, 255);
  (void)back;
  // Now the same camera, last by depth and with a full viewport, paints over both earlier ones.
  none->clearFlags = CameraClearFlags::SolidColor;
  Step();
  EXPECT_PIXEL(ScreenPixel(50, 10), 0, 0, 255, 255);
}

TEST_F(CameraTest, CullingMaskAndCallbacksAroundTheRender) {
  // Serves on two objects: on the camera's it logs the three camera hooks, on the quad's it logs
  // OnWillRenderObject. The hooks use log unchecked, so it must be set before the first Step.
  struct Watcher : Behaviour, RenderCallbacks {
    std::vector<std::string>* log = nullptr;
    void OnPreCull() override { log->push_back("precull"); }
    void OnPreRender() override { log->push_back("prerender"); }
    void OnPostRender() override { log->push_back("postrender"); }
    void OnWillRenderObject() override { log->push_back(std::string("will:") + (Camera::current() ? "cam" : "none")); }
  };
  std::vector<std::string> log;
  Camera* cam = MakeCamera({0, 0, 0, 1});
  cam->gameObject()->AddComponent<Watcher>()->log = &log;
  const int id = Camera::AddPostRender([&](Camera* c) { log.push_back("event:" + c->gameObject()->name()); });
  Material red(Shader::Find("Mesh/Unlit"), "red");
  red.SetColor("_Color", {1, 0, 0, 1});
  MeshRenderer* r = Quad(&red);
  r->gameObject()->AddComponent<Watcher>()->log = &log;
  r->gameObject()->set_layer(3);
  Step();
  // The behaviour's OnPostRender comes before the static event, and current() is already set while
  // renderers are being announced.
  EXPECT_EQ(log, (std::vector<std::string>{"precull", "prerender", "will:cam", "postrender", "event:Camera"}));
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 0, 0, 255);
  // Clears bit 3 alone, which hides the quad on layer 3. Its OnWillRenderObject must vanish from
  // the log too, while the camera's own hooks still run.
  cam->cullingMask = ~(1 << 3);
  log.clear();
  Step();
  EXPECT_PIXEL(ScreenPixel(32, 32), 0, 0, 0, 255);
  EXPECT_EQ(log, (std::vector<std::string>{"precull", "prerender", "postrender", "event:Camera"}));
  // The callback list is static and the lambda refers to the local log, so it has to be removed
  // before this test returns.
  Camera::RemoveCallback(id);
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, AReplacementShaderDrawsOnlyRenderersOfTheSameTagValue) {
  Camera* cam = MakeCamera({0, 0, 0, 1});
  Material opaque(Shader::Find("Mesh/Unlit"), "opaque");           // RenderType=Opaque
  Material transparent(Shader::Find("Sprite/Default"), "transparent");   // RenderType=Transparent
  Quad(&opaque, -0.5f, 0, 1);
  Quad(&transparent, 0.5f, 0, 1);
  Shader* shadow = Shader::Find("Transparent/Unlit/ReplaceShadowRender");
  Shader::SetGlobalColor("_ShadowColor", {0, 0, 1, 1});
  // Compares RenderType values: the left quad's Opaque does not match the replacement's, so its
  // place keeps the black background, while the right quad matches and takes the global shadow
  // colour.
  cam->SetReplacementShader(shadow, "RenderType");
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 32), 0, 0, 0, 255);     // skipped
  EXPECT_PIXEL(ScreenPixel(48, 32), 0, 0, 255, 255);   // drawn with the replacement
  cam->SetReplacementShader(shadow, "");               // no tag: everything
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 32), 0, 0, 255, 255);
  cam->ResetReplacementShader();
  Step();
  EXPECT_PIXEL(ScreenPixel(16, 32), 255, 255, 255, 255);
}

// An effect that blits through a material, noting its name in order.
struct Effect : Behaviour, ImageEffect {
  Material* material = nullptr;
  std::vector<std::string>* log = nullptr;
  std::string tag;
  // Passes destination on as received; it may be null, which stands for the camera's own target.
  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    log->push_back(tag);
    Graphics::Blit(source, destination, material);
  }
};

TEST_F(CameraTest, ImageEffectsChainInComponentOrderThroughPooledTextures) {
  Camera* cam = MakeCamera({0.5f, 0.5f, 0.5f, 1});
  std::vector<std::string> log;
  Material dim(Shader::Find("Fx/ColorEffect"), "dim");
  dim.SetFloat("_Brightness", 0.5f);
  Material grey(Shader::Find("Fx/ColorEffect"), "grey");
  grey.SetFloat("_GreyAmount", 1);
  auto* e1 = cam->gameObject()->AddComponent<Effect>();
  e1->material = &dim;
  e1->log = &log;
  e1->tag = "dim";
  auto* e2 = cam->gameObject()->AddComponent<Effect>();
  e2->material = &dim;
  e2->log = &log;
  e2->tag = "dim again";
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"dim", "dim again"}));
  // The background passes through both effects: 0.5 x 0.5 x 0.5 = 0.125, and 0.125 x 255 rounds to
  // 32. A skipped effect would give about 64.
  EXPECT_PIXEL(ScreenPixel(5, 5), 32, 32, 32, 255);   // 0.5 x 0.5 x 0.5
  const auto& events = Graphics::frameRecord().events;
  // One camera render plus one blit for each effect; the last blit goes straight to the screen
  // without an extra copy.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, RenderEvent::Kind::CameraRender);
  EXPECT_EQ(events[1].kind, RenderEvent::Kind::Blit);
  EXPECT_EQ(events[1].material, "dim");
  EXPECT_EQ(events[2].target, "screen");
  // Temporary textures must all be back in the pool after the frame; otherwise the second Step
  // would have to allocate more.
  EXPECT_EQ(RenderTexture::poolStats().outstanding, 0);
  const int allocated = RenderTexture::poolStats().allocated;
  Step();
  EXPECT_EQ(RenderTexture::poolStats().allocated, allocated);   // reused
  EXPECT_GT(RenderTexture::poolStats().reused, 0);
}

TEST_F(CameraTest, RenderToCubemapFillsEveryFace) {
  Camera* cam = MakeCamera({0, 1, 0, 1});
  // Rendering into the cubemap is an explicit call, so a disabled camera must still do it. With no
  // renderers in the scene, each face shows just the background.
  cam->set_enabled(false);
  Cubemap cube(8, TextureFormat::RGBA32, false, "cube");
  ASSERT_TRUE(cam->RenderToCubemap(&cube));
  for (int f = 0; f < 6; ++f)
    EXPECT_EQ(static_cast<Color32>(cube.GetPixel(static_cast<CubemapFace>(f), 4, 4)), (Color32{0, 255, 0, 255}));
}

TEST_F(CameraTest, ParticlesEmitAsCameraFacingQuadsAndObeyPlayStopPauseClear) {
  MakeCamera({0, 0, 0, 1});
  GameObject* go = GameObject::Create("fx");
  go->transform()->set_position({0, 0, 5});
  auto* ps = go->AddComponent<ParticleSystem>();
  // Has to be set before the first Step, which then expects no particles.
  ps->playOnAwake = false;
  ps->rateOverTime = 60;
  ps->startSpeed = 0;
  ps->startSize = 0.5f;
  ps->startColor = {1, 1, 0, 1};
  Material unlit(Shader::Find("Particle/Unlit"), "particles");
  ps->set_sharedMaterial(&unlit);
  Step();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  Step();
  EXPECT_TRUE(ps->isPlaying());
  // One particle after one Step at 60 per second corresponds to a frame of 1/60 s. With speed 0 it
  // stays at the emitter, in the middle of the screen.
  EXPECT_EQ(ps->particleCount(), 1);
  EXPECT_PIXEL(ScreenPixel(32, 32), 255, 255, 0, 255);
  ps->Pause();
  Step();
  // An unpaused system would have emitted a second particle in this Step.
  EXPECT_EQ(ps->particleCount(), 1);
  EXPECT_TRUE(ps->isPaused());
  ps->Stop();
  ps->Clear();
  Step();
  EXPECT_EQ(ps->particleCount(), 0);
  // Particles set by hand are drawn even though the system is stopped.
  ps->SetParticles({{{0.5f, 0.5f, 5}, {0, 0, 0}, {0, 1, 1, 1}, 0.25f, 10}});
  Step();
  EXPECT_PIXEL(ScreenPixel(48, 48), 0, 255, 255, 255);
}

}  // namespace
}  // namespace engine
