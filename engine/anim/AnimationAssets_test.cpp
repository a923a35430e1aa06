/*
 * Checks the path of animation assets from JSON text to moving objects, both through a packed
 * bundle and inline in scene data. The first test builds a bundle, installs a resolver that
 * searches it, and then builds a scene that refers to the assets by name. The second needs no
 * lookup: it plays an inline clip, copies the object and samples the copy. Both share a fixture
 * whose tear-down unloads bundles and replaces the resolver, because that state is global.
 */
#include "engine/anim/AnimationAssets.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimTesting.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

using anim_testing::MoveX;

class AnimationAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { anim_testing::SetUpTypes(); }
  // The resolver set by a test captures one of its local variables by reference, so it must be
  // replaced before another test can trigger a lookup.
  void TearDown() override {
    AssetBundle::UnloadAllAssetBundles(true);
    AnimationAssets::SetResolver(nullptr);
  }
  Player player;
};

TEST_F(AnimationAssetsTest, TheBuilderPacksTheKindsAndBundlesLoadThem) {
  asset_testing::TempFolder src, out;
  src.Write("bundles.json", R"({"bundles": {"anim": ["Open.anim", "Hero.controller", "Intro.playable"]}})");
  src.Write("Open.anim", MoveX("Open").dump());
  // Here the clip is given by name, so decoding this entry calls the resolver; the timeline below
  // does the same.
  src.Write("Hero.controller",
            R"({"clips": ["Open"], "layers": [{"states": [{"name": "idle", "clip": "Open"}]}]})");
  src.Write("Intro.playable", R"({"tracks": [{"name": "Door", "kind": "animation",
      "clips": [{"duration": 1, "asset": {"clip": "Open"}}]}]})");
  // Names in assets resolve through the installed lookup: here the bundle being loaded.
  AssetBundle* bundle = nullptr;
  // Scene and asset data leave out the extension, so each one is tried in turn: "Hero" with the
  // controller type is asked for as "Hero.anim", then found as "Hero.controller".
  AnimationAssets::SetResolver([&bundle](AssetType type, std::string_view name) -> Object* {
    if (bundle == nullptr) return nullptr;
    for (const char* ext : {".anim", ".controller", ".playable"})
      if (Object* o = bundle->LoadAsset(std::string(name) + ext, type)) return o;
    return nullptr;
  });
  // The builder checks each entry on its own: names are not resolved yet.
  std::string error = BundleBuilder::Build(src.root(), out.root());
  ASSERT_NE(error, "");
  // The text comes from AnimationAssets::Read: the type name, the quoted asset name and "not
  // found". bundle is still null here, so the resolver returns nullptr.
  EXPECT_NE(error.find("AnimationClip 'Open' not found"), std::string::npos) << error;

  // Inline clips need no lookup.
  nlohmann::json controller = {{"clips", {MoveX("Open")}}, {"layers", {{{"states", {{{"name", "idle"}, {"clip", "Open"}}}}}}}};
  src.Write("Hero.controller", controller.dump());
  src.Write("Intro.playable", nlohmann::json({{"tracks", {{{"name", "Door"}, {"kind", "animation"},
      {"clips", {{{"duration", 1}, {"asset", {{"clip", MoveX("Open")}}}}}}}}}}).dump());
  ASSERT_EQ(BundleBuilder::Build(src.root(), out.root()), "");
  // Setting bundle also switches on the resolver, which holds a reference to this variable; the
  // scene below depends on that.
  bundle = AssetBundle::LoadFromFile(out.Path("AssetBundle/anim"));
  ASSERT_NE(bundle, nullptr);
  auto* clip = bundle->LoadAsset<AnimationClip>("Open.anim");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1);
  auto* ctl = bundle->LoadAsset<AnimatorController>("Hero.controller");
  ASSERT_NE(ctl, nullptr);
  EXPECT_EQ(ctl->layers()[0].states[0].name, "idle");
  ASSERT_NE(bundle->LoadAsset<TimelineAsset>("Intro.playable"), nullptr);

  // A scene naming the bundle's assets.
  nlohmann::json doc = {{"objects",
                         {{{"name", "Hero"},
                           {"components",
                            {{{"type", "Animator"}, {"fields", {{"runtimeAnimatorController", "Hero"}}}},
                             {{"type", "PlayableDirector"}, {"fields", {{"playableAsset", "Intro"}, {"playOnAwake", false}}}}}}}}}};
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Build(doc, *SceneManager::GetActiveScene(), roots), "");
  roots[0]->ActivateTree();
  EXPECT_EQ(roots[0]->GetComponent<Animator>()->layerCount(), 1);
  EXPECT_NE(roots[0]->GetComponent<PlayableDirector>()->timeline(), nullptr);
}

TEST_F(AnimationAssetsTest, InlineAssetsInScenesPlayAndCopyWithTheirObject) {
  nlohmann::json doc = {{"objects",
                         {{{"name", "Door"},
                           {"components", {{{"type", "Animation"}, {"fields", {{"clip", MoveX("Open")}}}}}}}}}};
  std::vector<GameObject*> roots;
  ASSERT_EQ(SceneData::Build(doc, *SceneManager::GetActiveScene(), roots), "");
  roots[0]->ActivateTree();
  player.Step(0.5f);
  // Half a second gives 5 and the sample at 0.25 below gives 2.5: both fit a movement of 10 units
  // per second.
  EXPECT_FLOAT_EQ(roots[0]->transform()->localPosition().x, 5);
  GameObject* copy = Object::Instantiate(roots[0]);
  auto* anim = copy->GetComponent<Animation>();
  ASSERT_NE(anim->GetState("Open"), nullptr);
  // The copy is posed by hand: with time and enabled set, Sample writes the pose without another
  // player step. Getting 2.5 rather than 5 shows that the value comes from the copy's own state.
  anim->GetState("Open")->time = 0.25f;
  anim->GetState("Open")->enabled = true;
  anim->Sample();
  EXPECT_FLOAT_EQ(copy->transform()->localPosition().x, 2.5f);

  // Bad data fails the scene's load naming the asset.
  doc["objects"][0]["components"][0]["fields"]["clip"]["curves"][0]["type"] = "Wheel";
  EXPECT_NE(SceneData::Build(doc, *SceneManager::GetActiveScene(), roots).find("Animation clip 'Open'"),
            std::string::npos);
}

}  // namespace
}  // namespace engine
