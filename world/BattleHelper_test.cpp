// The battle helper on a unit: flash parts, effect objects, movers, the petrified look, the
// camera shake and the timeline's audio mutes.
#include "world/BattleHelper.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/Material.h"
#include "engine/camerarig/CameraShake.h"
#include "engine/core/Player.h"
#include "engine/render/MeshRenderer.h"
#include "ui/TweenPath.h"
#include "ui/TweenPosition.h"
#include "world/EffectControl.h"
#include "world/MaterialFlashColor.h"
#include "world/WorldComponents.h"

namespace {

using engine::GameObject;

// A unit: "body" (flash, active), "cape" (flash, inactive), "fx" (effect, active), "plain".
struct BattleHelperTest : ::testing::Test {
  // The body runs after the members are initialised, so the player and the shared material exist
  // before the first object is made.
  BattleHelperTest() {
    RegisterWorldComponents();
    unit = GameObject::Create("unit");
    body = Part("body");
    cape = Part("cape");
    cape->SetActive(false);
    fx = GameObject::Create("fx", unit->transform());
    fx->AddComponent<EffectControl>();
    plain = GameObject::Create("plain", unit->transform());
    // Flashes start stopped, so a later enabled flash can only come from the code under test.
    for (GameObject* part : {body, cape}) part->GetComponent<MaterialFlashColor>()->set_enabled(false);
  }
  // Both parts are given the same shared material, which lets the stone test tell a per-renderer
  // change from one that leaks to every user of the material.
  GameObject* Part(const char* name) {
    GameObject* go = GameObject::Create(name, unit->transform());
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&shared);
    go->AddComponent<MaterialFlashColor>();
    return go;
  }
  static bool Flashing(GameObject* go) { return go->GetComponent<MaterialFlashColor>()->enabled(); }
  static bool Stone(GameObject* go) {
    // Reads the renderer's own material, the one SetStone changes, and not the shared one.
    return go->GetComponent<engine::Renderer>()->material()->IsKeywordEnabled("STONE_ON");
  }

  engine::Player player;
  engine::Material shared{static_cast<engine::Shader*>(nullptr), "unit"};
  GameObject *unit, *body, *cape, *fx, *plain;
};

// The cape is inactive, so the search that skips inactive objects never reaches its flash and it
// stays stopped.
TEST_F(BattleHelperTest, FlashReachesOnlyActiveParts) {
  BattleHelper::PlayFlashColorComponent(unit);
  EXPECT_TRUE(Flashing(body));
  EXPECT_FALSE(Flashing(cape));
  // An inactive root reaches nothing.
  body->GetComponent<MaterialFlashColor>()->set_enabled(false);
  // The body's flash was stopped again just above; if it is still stopped after the call, the
  // inactive root kept the search from reaching it.
  unit->SetActive(false);
  BattleHelper::PlayFlashColorComponent(unit);
  unit->SetActive(true);
  EXPECT_FALSE(Flashing(body));
  try {
    BattleHelper::PlayFlashColorComponent(nullptr);
    // Without this a call that returned normally would pass. The try block is used in place of
    // EXPECT_THROW because the message text is compared too.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "BattleHelper.PlayFlashColorComponent: the object is nil");
  }
}

TEST_F(BattleHelperTest, ResetStopsTheRootsMoversShowsPartsAndHidesEffects) {
  auto* path = unit->AddComponent<Pelkar::UI::TweenPath>();
  auto* tween = unit->GetComponent<Pelkar::UI::TweenPosition>();
  // Takes the position tween the unit may already have once the path is added, so that the test
  // watches the same component StopMovers finds.
  if (tween == nullptr) tween = unit->AddComponent<Pelkar::UI::TweenPosition>();
  // This tween sits on a child and must keep running, since only the root's movers are stopped.
  auto* child_tween = plain->AddComponent<Pelkar::UI::TweenPosition>();
  // All three are switched on first, so a stopped mover afterwards is the work of the reset.
  path->set_enabled(true);
  tween->set_enabled(true);
  child_tween->set_enabled(true);
  BattleHelper::ResetHeroModel(unit);
  EXPECT_FALSE(path->enabled());
  EXPECT_FALSE(tween->enabled());
  EXPECT_TRUE(child_tween->enabled());
  EXPECT_TRUE(cape->activeSelf());
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_THROW(BattleHelper::ResetHeroModel(nullptr), std::invalid_argument);
}

TEST_F(BattleHelperTest, ChildrenShownAndHidden) {
  // Body and cape carry a flash and are left alone; fx and plain carry none and are switched off.
  BattleHelper::ShowOnlyMainModel(unit);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(cape->activeSelf());  // keeps its state
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_FALSE(plain->activeSelf());
  // Starts with cape, fx and plain hidden. Plain has neither flash nor effect, so only the loop
  // over the children can bring it back.
  BattleHelper::ShowAndResetModel(unit);
  EXPECT_TRUE(body->activeSelf() && cape->activeSelf() && plain->activeSelf());
  EXPECT_FALSE(fx->activeSelf());  // the reset hides effects again
  BattleHelper::HideAllChildren(unit);
  // The object's name is printed on failure, as the loop would not otherwise tell which of the
  // four stayed active.
  for (GameObject* go : {body, cape, fx, plain}) EXPECT_FALSE(go->activeSelf()) << go->name();
  BattleHelper::HideAllChildren(nullptr);
  BattleHelper::ShowAndResetModel(nullptr);
  EXPECT_THROW(BattleHelper::ShowOnlyMainModel(nullptr), std::invalid_argument);
}

TEST_F(BattleHelperTest, StoneOnOwnMaterialsAndHidingItShowsTheParts) {
  BattleHelper::ShowStoneEffect(unit);
  // The cape began inactive; applying the stone look shows it as a side effect.
  EXPECT_TRUE(cape->activeSelf());
  EXPECT_TRUE(Stone(body) && Stone(cape));
  // The shared material must stay untouched, or every unit drawn with it would turn to stone.
  EXPECT_FALSE(shared.IsKeywordEnabled("STONE_ON"));
  // Hides everything first, so that the parts seen active below were shown by HideStoneEffect
  // itself. The effect object has no flash and stays hidden.
  BattleHelper::HideAllChildren(unit);
  BattleHelper::HideStoneEffect(unit);
  EXPECT_TRUE(body->activeSelf() && cape->activeSelf());
  EXPECT_FALSE(fx->activeSelf());
  // With the "or" inside EXPECT_FALSE, both parts must have lost the keyword.
  EXPECT_FALSE(Stone(body) || Stone(cape));
  BattleHelper::ShowStoneEffect(nullptr);
}

TEST_F(BattleHelperTest, ShakeNeedsTheInstance) {
  BattleHelper::ShakeCamera(1, 2, 3, 4);  // none yet: nothing
  GameObject* cam = GameObject::Create("cam");
  auto* shake = cam->AddComponent<engine::CameraShake>();
  ASSERT_EQ(engine::CameraShake::Instance(), shake);
  BattleHelper::ShakeCamera(0.5f, 4, 0.1f, 0.3f);
  ASSERT_EQ(shake->records().size(), 1u);
  // Roughness is the second argument and fade-out the fourth, so a swapped order in the forwarding
  // would show here.
  EXPECT_FLOAT_EQ(shake->records()[0].roughness, 4);
  EXPECT_FLOAT_EQ(shake->records()[0].fadeOutTime, 0.3f);
}

TEST_F(BattleHelperTest, MutesOnlyAudioTracksNamedAudioTrack) {
  // The four tracks cover the exact name, a name with a suffix, an audio track with another name,
  // and a matching name of another kind.
  const nlohmann::json doc = {{"name", "Skill"},
                              {"tracks",
                               {{{"name", "Audio Track"}, {"kind", "audio"}},
                                {{"name", "Audio Track (2)"}, {"kind", "audio"}},
                                {{"name", "Voice"}, {"kind", "audio"}},
                                {{"name", "Audio Track Lights"}, {"kind", "activation"}}}}};
  std::string error;
  auto timeline = engine::TimelineAsset::FromJson(doc, "Skill.playable", error);
  ASSERT_TRUE(timeline) << error;
  GameObject* go = GameObject::Create("director");
  auto* director = go->AddComponent<engine::PlayableDirector>();
  director->set_playableAsset(timeline.get());  // a copy sharing the tracks
  BattleHelper::TurnTimelineAssetMuteOfGameObject(go, true);
  // In track order: the first two meet both conditions, "Voice" fails on the name and "Audio Track
  // Lights" on the kind.
  const bool want[] = {true, true, false, false};
  // Reads the original timeline and not the director's asset, which shows that the mute reached
  // the shared tracks.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(timeline->GetOutputTrack(i)->muted, want[i]) << i;
  BattleHelper::TurnTimelineAssetMute(timeline.get(), false);
  // Track 1 was muted above, so this proves that the same call also lifts a mute.
  EXPECT_FALSE(timeline->GetOutputTrack(1)->muted);
  BattleHelper::TurnTimelineAssetMute(nullptr, true);
  BattleHelper::TurnTimelineAssetMuteOfGameObject(plain, true);  // no director: nothing
  BattleHelper::TurnTimelineAssetMuteOfGameObject(nullptr, true);
}

}  // namespace
