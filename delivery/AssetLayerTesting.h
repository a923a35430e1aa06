// Test fixture of the asset layer: an install folder and a patch folder in a temporary
// place, bundles made by the real bundle builder, and a frame player with a manual clock.
//
//   class MyTest : public delivery_testing::AssetLayerTest {};
//   TEST_F(MyTest, Loads) {
//     BuildInstall();                     // kSources into <data>/StreamingAssets
//     auto res = MakeAsset<BundleAssetAsync>("prefabs/Panel.prefab", "ui");
//     Frames(4);                          // Bundles::Update, then one engine frame, 4 times
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "delivery/AssetsCache.h"
#include "delivery/Bundles.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/BackgroundLoad.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"

namespace delivery_testing {

// Bundle map of the sources below: "ui" needs "common"; "hub" needs three bundles; b0..b7
// stand alone, for the in-flight limit.
inline constexpr const char* kBundleMap = R"({"bundles": {
  "common": ["textures/glow.png"],
  "ui": {"assets": ["prefabs/Panel.prefab", "prefabs/Button.prefab"], "dependencies": ["common"]},
  "d1": ["data/one.txt"], "d2": ["data/two.txt"], "d3": ["data/three.txt"],
  "hub": {"assets": ["data/hub.txt"], "dependencies": ["d1", "d2", "d3"]},
  "gone": ["data/gone.txt", "data/gone2.txt"],
  "b0": ["data/b0.txt"], "b1": ["data/b1.txt"], "b2": ["data/b2.txt"], "b3": ["data/b3.txt"],
  "b4": ["data/b4.txt"], "b5": ["data/b5.txt"], "b6": ["data/b6.txt"], "b7": ["data/b7.txt"]
}})";

// Writes the sources of kBundleMap into src and builds them into dir/AssetBundle and
// dir/assetlist.txt with the real bundle builder.
inline void BuildSources(const engine::asset_testing::TempFolder& src, const std::string& dir) {
  src.Write("bundles.json", kBundleMap);
  src.Write("textures/glow.png", engine::asset_testing::MakeSolidPng(2, 2, {255, 255, 0, 255}));
  src.Write("prefabs/Panel.prefab", R"({"objects": [{"name": "PanelRoot", "children": [{"name": "Title"}]}]})");
  src.Write("prefabs/Button.prefab", R"({"objects": [{"name": "Button"}]})");
  for (const char* n : {"one", "two", "three", "hub", "gone", "gone2", "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7"})
    src.Write(std::string("data/") + n + ".txt", std::string("text of ") + n);
  const std::string error = engine::BundleBuilder::Build(src.root(), dir);
  ASSERT_EQ(error, "");
}

class AssetLayerTest : public ::testing::Test {
 protected:
  AssetLayerTest() {
    engine::Application::Configure({data.root(), data.Path("StreamingAssets"), persistent.root()});
  }
  ~AssetLayerTest() override {
    VizodivevidaVavev::Bundles::ResetForTests();
    VizodivevidaVavev::AssetsCache::ResetForTests();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::BackgroundLoad::DiscardAll();
    engine::Resources::SetRoot("");
    engine::Application::ResetForTests();
  }

  // Builds the sources into dir/AssetBundle and dir/assetlist.txt.
  void BuildInto(const std::string& dir) { BuildSources(src, dir); }
  // The installed data: bundles under the streaming assets, the list as a packaged resource.
  void BuildInstall() {
    BuildInto(data.Path("StreamingAssets"));
    data.Write("Resources/assetlist.txt", data.Read("StreamingAssets/assetlist.txt"));
  }
  std::string InstalledBundle(const std::string& name) const {
    return data.Path("StreamingAssets") + "/AssetBundle/" + name;
  }
  std::string PatchedBundle(const std::string& name) const {
    return persistent.root() + "/patches//AssetBundle/" + name;
  }

  // The asset manager's order: the registry's step, then the frame (background loads step).
  void Frame() {
    VizodivevidaVavev::Bundles::Update();
    player.Step(1.0f / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  template <class Kind>
  std::shared_ptr<Kind> MakeAsset(const std::string& path, const std::string& bundle,
                                  engine::AssetType type = engine::AssetType::Any) {
    auto res = std::make_shared<Kind>();
    res->name = path;
    res->assetBundleName = bundle;
    res->assetType = type;
    res->Load();
    res->Retain();
    return res;
  }

  engine::asset_testing::TempFolder data;
  engine::asset_testing::TempFolder persistent;
  engine::asset_testing::TempFolder src;
  engine::Player player;
};

}  // namespace delivery_testing
