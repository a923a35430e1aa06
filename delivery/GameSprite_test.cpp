// Sprites by name against a real atlas bundle and real png files: which source answers,
// the newest request winning, pivots and colliders fitted, failures leaving pictures alone.
#include "delivery/GameSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "delivery/AssetsManager.h"
#include "delivery/AtlasSpriteLoader.h"
#include "delivery/GameSpriteTesting.h"
#include "delivery/ImageOrder.h"
#include "delivery/SpriteLoadingStatus.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

class GameSpriteTest : public delivery_testing::SpriteTest {};

TEST_F(GameSpriteTest, AnAtlasSpriteFillsTheImageAndFitsThePivot) {
  Start();
  engine::GameObject* go = ImageObject();
  std::vector<engine::GameObject*> filled;
  EXPECT_EQ(GameSprite::SetImageComponent(go, "gold.png", [&](engine::GameObject* g) { filled.push_back(g); }, true),
            0);
  EXPECT_EQ(go->GetComponent<ImageOrder>()->GetImageName(), "gold.png");
  EXPECT_TRUE(filled.empty());  // never inside the request
  ASSERT_TRUE(Until([&] { return !filled.empty(); }));
  EXPECT_EQ(filled, std::vector<engine::GameObject*>{go});
  engine::Sprite* sprite = go->GetComponent<engine::Image>()->sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "gold");
  EXPECT_EQ(sprite->rect().width, 200);
  const engine::Vector2 pivot = static_cast<engine::RectTransform*>(go->transform())->pivot();
  EXPECT_FLOAT_EQ(pivot.x, 0.25f);
  EXPECT_FLOAT_EQ(pivot.y, 0.25f);
  // The atlas stays loaded: the request's reference is kept.
  EXPECT_EQ(AssetsManager::GetResource("icons")->refCount(), 1);
}

TEST_F(GameSpriteTest, OnlyTheNewestRequestIsApplied) {
  // The atlas answers at the next step, a loose png frames later: either may arrive last.
  struct Case {
    const char* first;
    const char* second;
    float width;  // of the sprite that must end on the image
  };
  for (const Case& c : {Case{"loose.png", "gold.png", 200}, Case{"gold.png", "loose.png", 8}}) {
    Start();
    engine::GameObject* go = ImageObject();
    int filled = 0;
    auto count = [&](engine::GameObject*) { ++filled; };
    GameSprite::SetImageComponent(go, c.first, count, false);
    GameSprite::SetImageComponent(go, c.second, count, false);
    ASSERT_TRUE(Until([&] { return filled == 2; })) << c.first;
    engine::Sprite* sprite = go->GetComponent<engine::Image>()->sprite();
    ASSERT_NE(sprite, nullptr) << c.first;
    EXPECT_EQ(sprite->rect().width, c.width) << c.first;
    EXPECT_EQ(go->GetComponent<ImageOrder>()->GetImageName(), c.second);
    // Without resetPivot the pivot is left alone.
    EXPECT_EQ(static_cast<engine::RectTransform*>(go->transform())->pivot().x, 0.5f);
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(GameSpriteTest, TheDynamicFormYieldsToAnEarlierRequest) {
  Start();
  engine::GameObject* asked = ImageObject("Asked");
  GameSprite::SetImageComponent(asked, "gold.png", nullptr, false);
  GameSprite::SetImageComponentDynamic(asked, "bar.png");
  engine::GameObject* fresh = ImageObject("Fresh");
  GameSprite::SetImageComponentDynamic(fresh, "bar.png");
  // An ImageOrder with an empty name has asked for nothing yet.
  engine::GameObject* empty = ImageObject("Empty");
  empty->AddComponent<ImageOrder>();
  GameSprite::SetImageComponentDynamic(empty, "bar.png");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(asked->GetComponent<ImageOrder>()->GetImageName(), "gold.png");
  EXPECT_EQ(asked->GetComponent<engine::Image>()->sprite()->name(), "gold");
  for (engine::GameObject* go : {fresh, empty}) {
    EXPECT_EQ(go->GetComponent<ImageOrder>()->GetImageName(), "bar.png");
    ASSERT_NE(go->GetComponent<engine::Image>()->sprite(), nullptr);
    EXPECT_EQ(go->GetComponent<engine::Image>()->sprite()->name(), "bar");
  }
}

TEST_F(GameSpriteTest, AbsentOrDestroyedObjectsAreRefused) {
  Start();
  // Scripts hold objects by handle: a destroyed one reads none.
  engine::Handle<engine::GameObject> gone(ImageObject());
  engine::Object::DestroyImmediate(gone.get());
  EXPECT_EQ(GameSprite::SetImageComponent(nullptr, "gold.png", nullptr, false), -1);
  EXPECT_EQ(GameSprite::SetSpriteRendererComponent(nullptr, "gold.png", 1, 1, 1, nullptr), -1);
  EXPECT_EQ(GameSprite::SetImageComponent(gone.get(), "gold.png", nullptr, false), -1);
  EXPECT_EQ(GameSprite::SetSpriteRendererComponent(gone.get(), "gold.png", 1, 1, 1, nullptr), -1);
  EXPECT_EQ(AssetsManager::loadingCount(), 0u);

  // Destroyed while its sprite is on the way: nothing applied, the handler told nullptr.
  engine::GameObject* go = ImageObject();
  std::vector<engine::GameObject*> filled;
  GameSprite::SetImageComponent(go, "loose.png", [&](engine::GameObject* g) { filled.push_back(g); }, false);
  engine::Object::DestroyImmediate(go);
  engine::ScopedLogCapture log;
  ASSERT_TRUE(Until([&] { return !filled.empty(); }));
  EXPECT_EQ(filled, std::vector<engine::GameObject*>{nullptr});
  EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(GameSpriteTest, ASpriteRendererTakesTheSpriteAndFitsItsBoxCollider) {
  Start();
  engine::GameObject* go = engine::GameObject::Create("Flag");
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->set_size({9, 9, 2});
  box->set_center({1, 2, 3});
  int filled = 0;
  EXPECT_EQ(GameSprite::SetSpriteRendererComponent(go, "bar.png", 1, 1, 1, [&](engine::GameObject*) { ++filled; }), 0);
  ASSERT_TRUE(Until([&] { return filled == 1; }));
  ASSERT_NE(renderer->sprite(), nullptr);
  EXPECT_EQ(renderer->sprite()->name(), "bar");
  EXPECT_EQ(box->size(), (engine::Vector3{4, 2, 2}));
  EXPECT_EQ(box->center(), (engine::Vector3{0, 0, 3}));

  // Coefficients scale each axis; the depth is the collider's own.
  GameSprite::SetSpriteRenderer(go, renderer->sprite(), "bar.png", 0.5f, 2, 3);
  EXPECT_EQ(box->size(), (engine::Vector3{2, 4, 6}));
}

TEST_F(GameSpriteTest, ArrivedSpritesAreAppliedOnlyWhereTheyFit) {
  Start();
  engine::ScopedLogCapture log;
  engine::GameObject* plain = engine::GameObject::Create("Plain");
  auto texture = std::make_unique<engine::Texture2D>(4, 4);
  auto sprite = engine::Sprite::Create(texture.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 100, "any");
  // No image, no renderer: nothing, silently.
  GameSprite::SetImageSprite(plain, sprite.get(), "x.png", true);
  GameSprite::SetSpriteRenderer(plain, sprite.get(), "x.png", 1, 1, 1);
  EXPECT_EQ(sprite->name(), "any");
  // No sprite: logged, the picture stays.
  engine::GameObject* go = ImageObject();
  go->AddComponent<engine::SpriteRenderer>();
  go->GetComponent<engine::Image>()->set_sprite(sprite.get());
  GameSprite::SetImageSprite(go, nullptr, "x.png", false);
  GameSprite::SetSpriteRenderer(go, nullptr, "y.png", 1, 1, 1);
  EXPECT_EQ(go->GetComponent<engine::Image>()->sprite(), sprite.get());
  EXPECT_EQ(log.Lines(LogLevel::Error), (Lines{"Sprite is null for png x.png", "Sprite is null for png y.png"}));
  // Applied: renamed after the png.
  GameSprite::SetImageSprite(go, sprite.get(), "pics.v2.png", false);
  EXPECT_EQ(sprite->name(), "pics.v2");

  GameSprite::SetSpriteLoadingStatus(go, "a.png");
  GameSprite::SetSpriteLoadingStatus(go, "b.png");
  EXPECT_EQ(go->GetComponents<SpriteLoadingStatus>().size(), 1u);
  EXPECT_EQ(go->GetComponent<SpriteLoadingStatus>()->expectedSpriteName, "b.png");
}

TEST_F(GameSpriteTest, AtlasFailuresAreLoggedAndCallNothing) {
  BuildSpriteInstall();
  // "ghost" is listed in the icons atlas but is not in it; "readme" is no atlas; "nowhere"
  // is not an asset at all.
  const std::vector<uint8_t> built = data.Read("Resources/atlaslist.txt");
  data.Write("Resources/atlaslist.txt",
             std::string(built.begin(), built.end()) + "icons ghost.png\nreadme page.png\nnowhere void.png\n");
  StartBuilt();
  engine::ScopedLogCapture log;
  int delivered = 0;
  for (const char* png : {"ghost.png", "page.png", "void.png"})
    AtlasSpriteLoader::LoadSprite(png, [&](engine::Sprite*) { ++delivered; });
  AtlasSpriteLoader::LoadSprite("unknown.png", [&](engine::Sprite*) { ++delivered; });
  ASSERT_TRUE(Settle());
  Step();
  EXPECT_EQ(delivered, 0);
  const Lines errors = log.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "invalid path nowhere");
  EXPECT_EQ(errors[1], "unknown.png cannot be found in atlas");
  // The two handles complete in the asset manager's order; the missing atlas is logged as an
  // exception by the completion step.
  const Lines completed{errors[2], errors[3]};
  EXPECT_NE(std::find(completed.begin(), completed.end(), "Failed to get png ghost.png in Atlas icons"),
            completed.end());
  EXPECT_NE(std::find(completed.begin(), completed.end(), "Exception: no sprite atlas readme for png page.png"),
            completed.end());
}

TEST_F(GameSpriteTest, WithoutListsEveryPngFailsAsLoose) {
  BuildSpriteInstall();
  std::filesystem::remove(data.Path("Resources/atlaslist.txt"));
  std::filesystem::remove(data.Path("Resources/pnglist.txt"));
  engine::ScopedLogCapture log;
  StartBuilt();
  EXPECT_EQ(log.Lines(LogLevel::Error), (Lines{"Failed to open pnglist.txt", "Failed to open atlaslist.txt",
                                               "Failed to get atlaslist.txt"}));
  int filled = 0;
  engine::GameObject* go = ImageObject();
  GameSprite::SetImageComponent(go, "gold.png", [&](engine::GameObject*) { ++filled; }, false);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(filled, 0);  // dropped, never called
  EXPECT_EQ(log.Lines(LogLevel::Error).back(), "Cannot find png gold.png");
}

}  // namespace
