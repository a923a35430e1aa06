// The effect behaviours: timers, material-driven flash and dissolve, the colour table,
// delayed emission, facing the camera, whole-effect control and particle recolouring.
#include "world/EffectHelper.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "world/BillBoard.h"
#include "world/ComponentDelayEnable.h"
#include "world/DissolveControl.h"
#include "world/EffectControl.h"
#include "world/GameObjectDelayDisable.h"
#include "world/MaterialColor.h"
#include "world/MaterialFlashColor.h"
#include "world/ParticleDelayEmit.h"
#include "world/TrailRendererReset.h"
#include "world/WorldComponents.h"

namespace {

using engine::GameObject;

// Drives the effect behaviours through a player whose time moves only by explicit steps, so each
// delay and curve position can be worked out by hand. The fixture registers the component types
// before a test body adds any component. Model gives its renderers one common material; comparing
// that material with a renderer's own copy shows whether an effect leaked into other objects.
struct EffectTest : ::testing::Test {
  EffectTest() { RegisterWorldComponents(); }
  engine::Player player;
  engine::Material shared{static_cast<engine::Shader*>(nullptr), "fx"};
  GameObject* Model(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&shared);
    return go;
  }
};

TEST_F(EffectTest, DelayDisableHidesAfterTheDelayOrWhenDisabled) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<GameObjectDelayDisable>();
  player.Step(0.5f);
  // Halves are exact in binary, so the elapsed time is exactly the delay here. The object is still
  // active, so the timer must pass the delay, not just reach it; 1.4 s does.
  player.Step(0.5f);  // exactly 1.0: not yet
  EXPECT_TRUE(a->activeSelf());
  player.Step(0.4f);
  EXPECT_FALSE(a->activeSelf());

  GameObject* b = GameObject::Create("b");
  GameObjectDelayDisable::DisableGameObjectDelay(b, 5, true);
  auto* timer = b->GetComponent<GameObjectDelayDisable>();
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->delay, 5);
  player.Step(0.4f);
  // Only 0.4 s of the 5 have gone, so the hiding can come from nothing but the disable.
  timer->set_enabled(false);  // hideOnDisable: the object goes too
  EXPECT_FALSE(b->activeSelf());
  GameObjectDelayDisable::DisableGameObjectDelay(nullptr, 1, true);  // quiet
}

TEST_F(EffectTest, FlashFollowsTheCurveThenEndsAtZero) {
  GameObject* go = Model("hero");
  auto* flash = go->AddComponent<MaterialFlashColor>();
  flash->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Material* own = flash->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, &shared);  // the renderer's own copy
  // With the default duration a step of 0.2 s advances t by 0.4, so the expected ranges are 0.5 +
  // 0.3 * 0.4 = 0.62 and then 0.74.
  for (float t : {0.4f, 0.8f}) {
    player.Step(0.2f);
    EXPECT_NEAR(own->GetFloat("_FlashColorRange"), 0.5f + 0.3f * t, 1e-4f);
  }
  player.Step(0.2f);  // t = 1.2
  EXPECT_EQ(own->GetFloat("_FlashColorRange"), 0);
  EXPECT_FALSE(flash->enabled());
  EXPECT_EQ(shared.GetFloat("_FlashColorRange"), 0);

  // A flash of no length ends at once; only stopped flashes restart.
  MaterialFlashColor::PlayOn(go, 0);
  EXPECT_TRUE(flash->enabled());
  EXPECT_EQ(flash->duration, 0);
  player.Step(0.2f);
  EXPECT_EQ(own->GetFloat("_FlashColorRange"), 0);
  EXPECT_FALSE(flash->enabled());
  flash->duration = 1;
  flash->set_enabled(true);
  // The flash was enabled by hand just above, so PlayOn must ignore the 9 and leave the duration
  // at 1.
  MaterialFlashColor::PlayOn(go, 9);
  EXPECT_EQ(flash->duration, 1);  // running: left alone
}

TEST_F(EffectTest, DissolveReachesItsEndValueAndKeepsTheKeyword) {
  GameObject* go = Model("hero");
  auto* d = go->AddComponent<DissolveControl>();
  d->set_enabled(false);
  DissolveControl::ReplayOn(go, 0.2f, 0.6f, 0.5f);
  ASSERT_TRUE(d->enabled());
  engine::Material* own = d->material();
  EXPECT_TRUE(own->IsKeywordEnabled("DISSOLVE_ON"));
  // 0.25 s of 0.5 puts the curve at 0.5, and 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
  player.Step(0.25f);
  EXPECT_NEAR(own->GetFloat("_Step"), 0.4f, 1e-4f);  // ease-in-out is half-way at 0.5
  EXPECT_TRUE(d->enabled());
  player.Step(0.25f);  // t = 1 exactly: the end value, and off in the same frame
  EXPECT_NEAR(own->GetFloat("_Step"), 0.6f, 1e-5f);
  EXPECT_FALSE(d->enabled());
  // A zero duration must land on the end value in the first step; the check for NaN below covers
  // the division by the duration.
  d->duration = 0;
  d->endValue = 0.9f;
  d->ResetToBeginning();
  player.Step(0.1f);
  EXPECT_NEAR(own->GetFloat("_Step"), 0.9f, 1e-5f);
  EXPECT_FALSE(std::isnan(own->GetFloat("_Step")));
  EXPECT_TRUE(own->IsKeywordEnabled("DISSOLVE_ON"));
}

TEST_F(EffectTest, ColourTableRecoloursOnlyForAValidIndex) {
  GameObject* a = Model("a");
  GameObject* b = Model("b");
  auto* mc = a->AddComponent<MaterialColor>();
  mc->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // The table sits on a but lists b's renderer too, so one call on a has to recolour both.
  mc->renders = {a->GetComponent<engine::Renderer>(), b->GetComponent<engine::Renderer>()};
  shared.SetColor("_Color", {1, 1, 1, 1});
  for (int bad : {3, -1}) mc->SetColorIndex(bad);
  // The renderer still points at the common material, so a bad index did not even create an own
  // copy. This must be checked before material() is called below, as that call makes the copy.
  EXPECT_EQ(a->GetComponent<engine::Renderer>()->sharedMaterial(), &shared);
  MaterialColor::ChangeMaterialColor(a, 2);
  for (GameObject* go : {a, b}) EXPECT_EQ(go->GetComponent<engine::Renderer>()->material()->GetColor("_Color").b, 1);
  EXPECT_EQ(a->GetComponent<engine::Renderer>()->material()->GetColor("_Color").r, 0);
  EXPECT_EQ(shared.GetColor("_Color").r, 1);
}

TEST_F(EffectTest, DelayedEmissionPlaysOnlyIfStillEnabled) {
  GameObject* go = GameObject::Create("sparks");
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->Stop();
  auto* emit = go->AddComponent<ParticleDelayEmit>();
  emit->delaySec = 0.5f;
  player.Step(0.2f);
  emit->set_enabled(false);  // before the delay: never plays
  // Another full second passes, well beyond the 0.5 s delay, to show that disabling cancelled the
  // wait and did not merely postpone it.
  for (int i = 0; i < 5; ++i) player.Step(0.2f);
  EXPECT_FALSE(ps->isPlaying());
  emit->set_enabled(true);
  // Enabling starts a fresh wait: four steps make 0.8 s, past the delay.
  for (int i = 0; i < 4; ++i) player.Step(0.2f);
  EXPECT_TRUE(ps->isPlaying());
  emit->set_enabled(false);
  EXPECT_TRUE(ps->isStopped());

  auto* lone = GameObject::Create("lone")->AddComponent<ParticleDelayEmit>();
  for (int i = 0; i < 8; ++i) player.Step(0.2f);  // no system: disables itself, no crash
  EXPECT_FALSE(lone->enabled());
}

TEST_F(EffectTest, BillBoardFacesTheCameraOnceOrAlways) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<engine::Camera>();
  // A yaw of 90 degrees turns the camera to look along +x, so an object facing it looks along -x.
  cam->transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
  auto* once = GameObject::Create("once")->AddComponent<BillBoard>();
  auto* always = GameObject::Create("always")->AddComponent<BillBoard>();
  always->playStype = BillBoard::Style::Always;
  player.Step(0.1f);
  for (BillBoard* b : {once, always}) EXPECT_NEAR(b->transform()->forward().x, -1, 1e-4f);
  // Now the camera looks along +z. The one-shot board keeps its old -x direction, while the other
  // one turns to -z.
  cam->transform()->set_rotation(engine::Quaternion::Euler(0, 0, 0));
  player.Step(0.1f);
  EXPECT_NEAR(once->transform()->forward().x, -1, 1e-4f);
  EXPECT_NEAR(always->transform()->forward().z, -1, 1e-4f);
}

TEST_F(EffectTest, SetParticleSystemColorRecoloursActiveOnesAndRestarts) {
  GameObject* fx = GameObject::Create("fx");
  GameObject* on = GameObject::Create("on", fx->transform());
  GameObject* off = GameObject::Create("off", fx->transform());
  GameObject* timed = GameObject::Create("timed", fx->transform());
  auto* root_ps = fx->AddComponent<engine::ParticleSystem>();
  auto* on_ps = on->AddComponent<engine::ParticleSystem>();
  auto* off_ps = off->AddComponent<engine::ParticleSystem>();
  // The long delay rules out the timer itself, so what hides this child is the moment its parent
  // is deactivated.
  timed->AddComponent<GameObjectDelayDisable>()->delay = 100;
  off->SetActive(false);
  const engine::Color red{1, 0, 0, 1};
  EffectHelper::SetParticleSystemColor(fx, red);
  EXPECT_EQ(root_ps->startColor, red);
  EXPECT_EQ(on_ps->startColor, red);
  EXPECT_NE(off_ps->startColor, red);
  EXPECT_TRUE(fx->activeSelf());
  // Reactivating the parent does not bring the child back, because the child switched off its own
  // active flag in between.
  EXPECT_FALSE(timed->activeSelf());  // hidden by its own hide-on-disable

  engine::ScopedLogCapture capture;
  EffectHelper::SetParticleSystemColor(nullptr, red);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "gameObject is null"));
}

TEST_F(EffectTest, EffectControlTrailsAndDelayedEnable) {
  GameObject* fx = GameObject::Create("fx");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  auto* trail = GameObject::Create("trail", fx->transform())->AddComponent<engine::TrailRenderer>();
  auto* control = fx->AddComponent<EffectControl>();
  auto* reset = fx->AddComponent<TrailRendererReset>();
  auto* later = fx->AddComponent<ComponentDelayEnable>();
  auto* target = fx->AddComponent<DissolveControl>();
  target->set_enabled(false);
  later->target = target;
  later->delay = 0.3f;
  // This step lets the reset component collect its trails; without it the later disable and enable
  // would find an empty list and clear nothing. It also uses up 0.1 s of the 0.3 s delay.
  player.Step(0.1f);
  ps->Play();
  control->Pause();
  EXPECT_TRUE(ps->isPaused());
  control->Resume();
  EXPECT_TRUE(ps->isPlaying());
  trail->AddPosition({1, 2, 3}, 0);
  reset->set_enabled(false);
  reset->set_enabled(true);
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_FALSE(target->enabled());
  // Total time is now 0.4 s, and one more step follows before the target is checked.
  player.Step(0.3f);
  player.Step(0.1f);
  EXPECT_TRUE(target->enabled());
}

}  // namespace
