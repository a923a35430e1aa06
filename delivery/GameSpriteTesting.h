// Test fixture of sprites by name: an install with a real atlas bundle ("icons", built by the
// bundle builder) and loose pngs, a started asset manager and the persistent root object.
//
//   class MyTest : public delivery_testing::SpriteTest {};
//   TEST_F(MyTest, X) {
//     Start();                                      // lists read, asset manager up
//     GameSprite::SetImageComponent(ImageObject(), "gold.png", nullptr, false);
//     ASSERT_TRUE(Until([&] { return image->sprite() != nullptr; }));
//   }
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsManager.h"
#include "delivery/AtlasSpriteLoader.h"
#include "delivery/GameSprite.h"
#include "delivery/LoadSpriteReqMgr.h"
#include "delivery/SingleSpriteLoader.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/Image.h"
#include "scripting/AsyncLoader.h"

namespace delivery_testing {

// The atlas "icons" (256 x 256): "gold" 200 x 100 pixels with its pivot at (50, 25) pixels,
// "bar" 200 x 100 pixels at 50 pixels per unit (bounds 4 x 2). "readme" is a text asset, for
// an atlas name that holds no atlas.
inline constexpr const char* kSpriteBundleMap = R"({"bundles": {
  "icons": ["ui/icons.spriteatlas"],
  "docs": ["data/readme.txt"]
}})";
inline constexpr const char* kIconsAtlas = R"({"texture": "icons.png", "pixelsPerUnit": 100, "sprites": [
  {"name": "gold", "rect": [0, 0, 200, 100], "pivot": [0.25, 0.25]},
  {"name": "bar", "rect": [0, 100, 200, 100], "pixelsPerUnit": 50}
]})";

class SpriteTest : public AssetLayerTest {
 protected:
  ~SpriteTest() override {
    engine::net::WebRequests::AbortAll();
    SingleSpriteLoader::ResetForTests();
    AtlasSpriteLoader::ResetForTests();
    VizodivevidaVavev::AssetsManager::ResetForTests();
    AsyncLoader::ResetForTests();
  }

  // Builds the atlas bundle into the install; its "atlaslist.txt" and "assetlist.txt"
  // become packaged resources, with "pnglist.txt" listing the loose pngs.
  void BuildSpriteInstall(const std::string& pnglist = "loose.png /pics/loose.png\n"
                                                       "other.png /pics/other.png\n"
                                                       "broken.png /pics/broken.png\n"
                                                       "absent.png /pics/absent.png\n") {
    src.Write("bundles.json", kSpriteBundleMap);
    src.Write("ui/icons.png", engine::asset_testing::MakeSolidPng(256, 256, {255, 255, 255, 255}));
    src.Write("ui/icons.spriteatlas", kIconsAtlas);
    src.Write("data/readme.txt", "not an atlas");
    ASSERT_EQ(engine::BundleBuilder::Build(src.root(), data.Path("StreamingAssets")), "");
    data.Write("Resources/assetlist.txt", data.Read("StreamingAssets/assetlist.txt"));
    data.Write("Resources/atlaslist.txt", data.Read("StreamingAssets/atlaslist.txt"));
    data.Write("Resources/pnglist.txt", pnglist);
    data.Write("StreamingAssets/pics/loose.png", engine::asset_testing::MakeSolidPng(8, 4, {255, 0, 0, 255}));
    data.Write("StreamingAssets/pics/other.png", engine::asset_testing::MakeSolidPng(2, 2, {0, 255, 0, 255}));
    data.Write("StreamingAssets/pics/broken.png", "no png at all");
  }

  // The install, the persistent root object, the asset manager's start and the lists.
  void Start() {
    BuildSpriteInstall();
    StartBuilt();
  }
  void StartBuilt() {
    engine::GameObject::Create("FerruleApp");
    AsyncLoader::Init();
    bool ok = false;
    VizodivevidaVavev::AssetsManager::Initialize([&] { ok = true; }, [](const std::string& e) { FAIL() << e; });
    Step();
    ASSERT_TRUE(ok);
    GameSprite::Init();
  }

  // The host's frame order: the asset manager's step, then one engine frame.
  void Step() {
    VizodivevidaVavev::AssetsManager::Update();
    player.Step(1.0f / 60);
  }
  // Steps frames until pred holds; false after a generous bound (file reads run in libcurl).
  template <class Pred>
  bool Until(Pred pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::yield();
    }
    return true;
  }
  // Steps until no loose png is loading or queued and the asset manager has nothing pending.
  bool Settle() {
    return Until([] {
      return !SingleSpriteLoader::loading() && LoadSpriteReqMgr::count() == 0 &&
             VizodivevidaVavev::AssetsManager::loadingCount() == 0;
    });
  }

  // A UI object with an image.
  engine::GameObject* ImageObject(const std::string& name = "Icon") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Image>();
    return go;
  }
};

}  // namespace delivery_testing
