// Sprite sequences: the config asset, the animator, timed steps, and numbered image sprites.
#include "ui/SeqAnimator.h"

#include <gtest/gtest.h>

#include "delivery/GameSpriteTesting.h"
#include "delivery/ImageOrder.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponentTypes.h"
#include "ui/AnimationSequence.h"
#include "ui/SeqAnimationConfig.h"
#include "ui/SpriteAnimation.h"

namespace {

using engine::GameObject;

class SeqTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    SeqAnimator::RegisterComponentType();
    AnimationSequence::RegisterComponentType();
    sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
      if (e.level >= engine::LogLevel::Warning) log.push_back(e.text);
    });
    for (int i = 0; i < 4; ++i)
      sprites.push_back(engine::Sprite::Create(&texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 100, "s" + std::to_string(i)));
  }
  void TearDown() override {
    engine::Log::RemoveSink(sink);
    SeqAnimationConfig::SetResolver(nullptr);
  }
  // Sequences "a" (sprites 0..2), "b" (sprite 3) and "empty".
  std::shared_ptr<SeqAnimationConfig> Config() {
    auto config = std::make_shared<SeqAnimationConfig>();
    config->name = "Test.asset";
    config->_keys = {"a", "b", "empty"};
    config->_values = {{{sprites[0].get(), sprites[1].get(), sprites[2].get()}}, {{sprites[3].get()}}, {}};
    config->OnAfterDeserialize();
    return config;
  }
  SeqAnimator* Animator(std::shared_ptr<SeqAnimationConfig> config) {
    GameObject* go = GameObject::Create("Hero");
    render = go->AddComponent<engine::SpriteRenderer>();
    auto* anim = go->AddComponent<SeqAnimator>();
    anim->config = std::move(config);
    anim->chgSpriteInterval = 0.1f;
    return anim;
  }
  // The index of the sprite shown.
  int Shown() const {
    for (size_t i = 0; i < sprites.size(); ++i)
      if (render->sprite() == sprites[i].get()) return static_cast<int>(i);
    return -1;
  }
  std::vector<int> Frames(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      player.Step(0.1f);
      shown.push_back(Shown());
    }
    return shown;
  }

  engine::Player player;
  engine::Texture2D texture{4, 4};
  std::vector<std::unique_ptr<engine::Sprite>> sprites;
  engine::SpriteRenderer* render = nullptr;
  std::vector<std::string> log;
  int sink = 0;
};

TEST_F(SeqTest, StylesStepThroughTheSprites) {
  SeqAnimator* anim = Animator(Config());
  anim->style = SeqAnimStyle::PingPong;
  EXPECT_EQ(Frames(9), (std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1, 2}));
  EXPECT_EQ(anim->order, 1);
  Frames(2);  // 2, 1: going down
  EXPECT_EQ(anim->order, -1);
  anim->style = SeqAnimStyle::Loop;  // order still -1: backwards, wrapping into range
  EXPECT_EQ(Frames(4), (std::vector<int>{0, 2, 1, 0}));
  EXPECT_TRUE(anim->enabled());
}

TEST_F(SeqTest, AOnceSequenceHandsOverToItsFollowUp) {
  SeqAnimator* anim = Animator(Config());
  anim->SetAnimationTrans("a", "b", SeqAnimStyle::Loop);
  anim->style = SeqAnimStyle::Once;
  // The follow-up's first sprite shows for two intervals (its count starts one below zero).
  EXPECT_EQ(Frames(4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(anim->_curSaName, "b");
  EXPECT_EQ(anim->style, SeqAnimStyle::Loop);
  EXPECT_FLOAT_EQ(anim->_timeCount, 0.0f);

  SeqAnimator* stays = Animator(Config());
  stays->SetCurSeqAnimation("a", SeqAnimStyle::Once);
  EXPECT_EQ(Frames(5), (std::vector<int>{0, 1, 2, 2, 2}));
}

TEST_F(SeqTest, RandomStartsNeverPickTheLastSprite) {
  SeqAnimator* anim = Animator(Config());
  anim->randomStartIndex = true;
  player.Step(0);
  for (int i = 0; i < 200; ++i) {
    anim->SetSeqAnimation();
    EXPECT_LT(anim->_curSASpIndex, 2);
  }
  anim->SetCurSeqAnimation("b", SeqAnimStyle::Loop);
  EXPECT_EQ(anim->_curSASpIndex, 0);
}

TEST_F(SeqTest, BadNamesAndMissingPartsDisableTheAnimator) {
  SeqAnimator* anim = Animator(Config());
  player.Step(0);
  anim->SetCurSeqAnimation("nope", SeqAnimStyle::Loop);
  EXPECT_FALSE(anim->enabled());
  anim->set_enabled(true);
  anim->SetCurSeqAnimation("empty", SeqAnimStyle::Loop);
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(log, (std::vector<std::string>{"unexpected seq animation name nope Hero",
                                           "unexpected seq animation name empty Hero"}));
  log.clear();

  GameObject* bare = GameObject::Create("Bare");
  auto* lone = bare->AddComponent<SeqAnimator>();
  lone->config = Config();
  player.Step(0);
  EXPECT_FALSE(lone->enabled());
  EXPECT_EQ(log, std::vector<std::string>{"sequence animator exception Bare no SpriteRenderer on the object"});

  SeqAnimator* none = Animator(nullptr);
  player.Step(0);
  EXPECT_FALSE(none->enabled());
}

TEST_F(SeqTest, TheConfigKeepsItsOrderThroughWritingAndReading) {
  auto config = std::make_shared<SeqAnimationConfig>();
  config->name = "Twice.asset";
  config->_keys = {"walk", "idle", "walk", "extra"};
  config->_values = {{{sprites[0].get()}}, {{sprites[1].get()}}, {{sprites[2].get()}}};
  config->OnAfterDeserialize();
  ASSERT_EQ(config->configs.size(), 2u);  // "extra" has no sprites entry
  EXPECT_EQ(config->configs[0].first, "walk");
  EXPECT_EQ(config->Find("walk")->sprites[0].get(), sprites[2].get());  // the later sprites win
  EXPECT_EQ(log, std::vector<std::string>{
                     "SeqAnimationConfig 'Twice.asset': sequence 'walk' is given twice; the later sprites are used"});
  EXPECT_EQ(config->GetDefaultSeqStateName(), "walk");

  engine::SpriteLookup::SetResolver([this](std::string_view name) -> engine::Sprite* {
    for (auto& s : sprites)
      if (s->name() == name) return s.get();
    return nullptr;
  });
  std::string error;
  auto back = SeqAnimationConfig::FromRecord("Back", config->ToRecord(), error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->_keys, (std::vector<std::string>{"walk", "idle"}));
  EXPECT_EQ(back->GetDefaultSeqStateName(), "walk");
  EXPECT_EQ(back->Find("idle")->sprites[0].get(), sprites[1].get());
  EXPECT_EQ(SeqAnimationConfig::FromRecord("Bad", {{"_keys", 3}}, error), nullptr);
  EXPECT_EQ(error, "SeqAnimationConfig 'Bad': array expected");

  // A data asset named in scene data.
  engine::ScriptableObject asset("Hero.asset", "SeqAnimationConfig", config->ToRecord());
  SeqAnimationConfig::SetResolver([&](std::string_view name) { return name == "Hero.asset" ? &asset : nullptr; });
  std::vector<GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [
    {"name": "FromAsset", "components": [{"type": "SpriteRenderer"},
      {"type": "SeqAnimator", "fields": {"config": "Hero.asset", "chgSpriteInterval": 0.1}}]},
    {"name": "Inline", "components": [{"type": "SpriteRenderer"},
      {"type": "SeqAnimator", "fields": {"_curSaName": "b", "style": 0,
        "config": {"_keys": ["a", "b"], "_values": [{"sprites": ["s0"]}, {"sprites": ["s3", "s1"]}]}}},
      {"type": "AnimationSequence", "fields": {"steps": [
        {"animationName": "a", "style": 1, "time": 0.2, "move": true, "from": [0, 0, 0], "to": [2, 0, 0]},
        {"animationName": "b", "style": 1, "time": 0}]}}]}
  ]})", nullptr, roots), "");
  player.Step(0.1f);
  EXPECT_EQ(GameObject::Find("FromAsset")->GetComponent<engine::SpriteRenderer>()->sprite(), sprites[2].get());
  GameObject* inline_go = GameObject::Find("Inline");
  auto* seq = inline_go->GetComponent<AnimationSequence>();
  EXPECT_EQ(seq->curStepIdx, 0);
  EXPECT_EQ(inline_go->GetComponent<SeqAnimator>()->_curSaName, "a");
  EXPECT_FLOAT_EQ(inline_go->transform()->localPosition().x, 1);
  player.Step(0.1f);  // the first step ends; the second, of no length, moves on at once
  EXPECT_EQ(seq->curStepIdx, 1);
  player.Step(0.1f);
  EXPECT_EQ(seq->curStepIdx, 0);
  EXPECT_EQ(SeqAnimationConfig::Resolve("Other.asset", error), nullptr);
  EXPECT_EQ(error, "SeqAnimationConfig 'Other.asset' not found");
  engine::SpriteLookup::SetResolver(nullptr);
}

TEST_F(SeqTest, AConfigFromABundlePlays) {
  SeqAnimationConfig::Install();
  engine::asset_testing::TempFolder src, out;
  src.Write("bundles.json", R"({"bundles": {"anims": ["seq/Hero.asset"]}})");
  // "run" twice: the builder writes the working form, so the bundle holds it once.
  src.Write("seq/Hero.asset", R"({"type": "SeqAnimationConfig", "record": {
    "_keys": ["run", "idle", "run"], "_values": [{"sprites": ["s0"]}, {"sprites": ["s1"]}, {"sprites": ["s2", "s3"]}]}})");
  ASSERT_EQ(engine::BundleBuilder::Build(src.root(), out.root()), "");
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(out.Path("AssetBundle/anims"));
  ASSERT_NE(bundle, nullptr);
  auto* asset = bundle->LoadAsset<engine::ScriptableObject>("Hero.asset");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->record()["_keys"], nlohmann::json({"run", "idle"}));
  engine::SpriteLookup::SetResolver([this](std::string_view name) -> engine::Sprite* {
    for (auto& s : sprites)
      if (s->name() == name) return s.get();
    return nullptr;
  });
  std::string error;
  SeqAnimator* anim = Animator(SeqAnimationConfig::FromAsset(*asset, error));
  ASSERT_NE(anim->config, nullptr) << error;
  EXPECT_EQ(Frames(3), (std::vector<int>{2, 3, 2}));  // "run", the first name, looping
  engine::SpriteLookup::SetResolver(nullptr);
  bundle->Unload(true);
}

TEST_F(SeqTest, ASequenceWithoutStepsIdles) {
  auto* seq = GameObject::Create("Idle")->AddComponent<AnimationSequence>();
  player.Step(0.1f);
  player.Step(0.1f);
  EXPECT_EQ(seq->curStepIdx, -1);
}

// -- Numbered image sprites -------------------------------------------------------------------------

TEST(SpriteAnimationNames, EveryPlaceholderIsTheIdAndTheRestIsKept) {
  EXPECT_EQ(SpriteAnimation::ImageName("coin_{0}.png", 7), "coin_7.png");
  EXPECT_EQ(SpriteAnimation::ImageName("{0}/{0}%s{1}", 12), "12/12%s{1}");
  EXPECT_EQ(SpriteAnimation::ImageName("plain.png", 3), "plain.png");
}

class SpriteAnimationTest : public delivery_testing::SpriteTest {
 protected:
  void SetUp() override {
    engine::UiComponentTypes::RegisterAll();
    SpriteAnimation::RegisterComponentType();
    sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
      if (e.level >= engine::LogLevel::Error) log.push_back(e.text);
    });
  }
  void TearDown() override { engine::Log::RemoveSink(sink); }
  // The png names asked for in n frames of 0.1 s (longer than the plays' intervals).
  std::vector<std::string> Requests(GameObject* go, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      VizodivevidaVavev::AssetsManager::Update();
      player.Step(0.1f);
      names.push_back(go->GetComponent<ImageOrder>()->GetImageName());
    }
    return names;
  }
  std::vector<std::string> log;
  int sink = 0;
};

TEST_F(SpriteAnimationTest, PlaysTheNumberedSpritesTheShortWayAndRefusesBadIds) {
  std::string list;
  for (const char* name : {"f1.png", "f2.png", "f9.png", "f10.png"}) {
    data.Write(std::string("StreamingAssets/pics/") + name, engine::asset_testing::MakeSolidPng(6, 3, {255, 0, 0, 255}));
    list += std::string(name) + " /pics/" + name + "\n";
  }
  BuildSpriteInstall(list);
  StartBuilt();
  GameObject* go = ImageObject("Coin");
  auto* rect = static_cast<engine::RectTransform*>(go->transform());
  rect->set_pivot({0.2f, 0.8f});
  auto* anim = go->AddComponent<SpriteAnimation>();

  anim->Play("f{0}.png", 3, 1, 10, true, SpriteAnimation::SPRITE_ANIM_ONCE, 2, 0.05f);
  EXPECT_EQ(Requests(go, 2), (std::vector<std::string>{"f2.png", "f1.png"}));
  EXPECT_FALSE(anim->enabled());  // a once play ends at its last id
  anim->Play("f{0}.png", 1, 9, 10, true, SpriteAnimation::SPRITE_ANIM_LOOP, 2, 0.05f);
  EXPECT_EQ(Requests(go, 3), (std::vector<std::string>{"f10.png", "f9.png", "f10.png"}));
  ASSERT_TRUE(Until([&] { return go->GetComponent<engine::Image>()->sprite() != nullptr; }));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(rect->rect().width, 12);  // the sprite's 6 x 3 pixels, scaled by 2
  EXPECT_EQ(rect->rect().height, 6);
  EXPECT_EQ(rect->pivot(), engine::Vector2(0.2f, 0.8f));

  anim->Play("f{0}.png", 2, 0, 10, false, SpriteAnimation::SPRITE_ANIM_PINGPONG, 1, 0.1f);
  anim->Play("f{0}.png", 0, 2, 10, false, SpriteAnimation::SPRITE_ANIM_PINGPONG, 1, 0.1f);
  anim->Play("f{0}.png", 1, 2, 0, false, SpriteAnimation::SPRITE_ANIM_PINGPONG, 1, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Invalid toImageId 0", "Invalid fromImageId 0", "Invalid maxImageId 0"}));
  EXPECT_EQ(anim->playStyle, SpriteAnimation::SPRITE_ANIM_LOOP);
  EXPECT_EQ(anim->fromImageId, 1);
}

TEST_F(SpriteAnimationTest, PingPongFromSceneDataTurnsAtEachEnd) {
  BuildSpriteInstall("");
  StartBuilt();
  std::vector<GameObject*> roots;
  ASSERT_EQ(engine::SceneData::Instantiate(R"({"objects": [{"name": "Coin", "components": [{"type": "Image"},
    {"type": "SpriteAnimation", "fields": {"imageNamePattern": "p{0}", "fromImageId": 1, "toImageId": 3,
     "maxImageId": 4, "playStyle": 2, "curImageId": 1, "repeatInterval": 0.05}}]}]})",
                                           nullptr, roots),
            "");
  GameObject* go = GameObject::Find("Coin");
  EXPECT_EQ(Requests(go, 5), (std::vector<std::string>{"p2", "p3", "p2", "p1", "p2"}));
  EXPECT_TRUE(go->GetComponent<SpriteAnimation>()->enabled());
}

}  // namespace
