// A booted host on an install whose bundles the real bundle builder made from the asset
// layer's test sources; the asset layer is emptied after each test.
#pragma once

#include <filesystem>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsManager.h"
#include "host/ScriptHostFixture.h"

class BundledHostFixture : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    delivery_testing::BuildSources(src, (m_root / "StreamingAssets").string());
    std::filesystem::copy_file(m_root / "StreamingAssets" / "assetlist.txt",
                               m_root / "Data" / "Resources" / "assetlist.txt",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    AssetsManager::UnloadAll();
    AssetsManager::ResetForTests();
    VizodivevidaVavev::Bundles::ResetForTests();
    VizodivevidaVavev::AssetsCache::ResetForTests();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    engine::BackgroundLoad::DiscardAll();
    ScriptHostFixture::TearDown();
  }

  engine::asset_testing::TempFolder src;
};
