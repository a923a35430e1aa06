/*
 * Checks the manifest's JSON both ways. The first test writes a manifest into a real bundle file,
 * loads it back through AssetBundle and queries it after the bundle is gone. The second feeds
 * Parse broken documents and expects nullptr with a reason.
 */
#include "engine/assets/AssetBundleManifest.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

TEST(AssetBundleManifestTest, KeepsTheManifestsOrderAndReadsBackFromItsBundle) {
  // The names are out of alphabetical order, so sorting them would show up. "base" reaches
  // "ui/login" through "common", which makes its direct and full lists differ.
  const std::vector<AssetBundleManifest::BundleInfo> infos = {
      {"ui/login", {"fonts", "common"}, {"fonts", "common", "base"}},
      {"common", {"base"}, {"base"}},
      {"base", {}, {}},
      {"fonts", {}, {}},
  };
  const std::string text = AssetBundleManifest::Serialize(infos);
  asset_testing::TempFolder dir;
  const std::string path = dir.Write(
      "AssetBundle/AssetBundle",
      BundleFormat::Write(AssetBundleManifest::kBundleName,
                          {{AssetBundleManifest::kAssetName, BundleEntryKind::Manifest, asset_testing::Bytes(text)}},
                          {}));
  AssetBundle* bundle = AssetBundle::LoadFromFile(path);
  ASSERT_NE(bundle, nullptr);
  // Held by handle, so the check after Unload would read null if the manifest had been destroyed.
  Handle<AssetBundleManifest> m = bundle->LoadAsset<AssetBundleManifest>(AssetBundleManifest::kAssetName);
  ASSERT_NE(m, nullptr);
  // The manifest outlives its bundle when unloaded without its objects.
  bundle->Unload(false);
  ASSERT_NE(m, nullptr);

  EXPECT_EQ(m->GetAllAssetBundles(), (Names{"ui/login", "common", "base", "fonts"}));
  EXPECT_EQ(m->GetAllDependencies("ui/login"), (Names{"fonts", "common", "base"}));
  EXPECT_EQ(m->GetDirectDependencies("ui/login"), (Names{"fonts", "common"}));
  EXPECT_EQ(m->GetAllDependencies("base"), Names{});
  EXPECT_EQ(m->GetAllDependencies("unknown"), Names{});
  EXPECT_EQ(AssetBundleManifest::Serialize(infos), text);
  AssetBundle::UnloadAllAssetBundles(true);
}

TEST(AssetBundleManifestTest, MalformedManifestIsRefused) {
  // In turn: no text, a list at the top, "bundles" as an object, a record without a name, a
  // dependency that isn't a string, and an empty dependency name.
  for (const char* text : {"", "[]", R"({"bundles": {}})", R"({"bundles": [{"dependencies": []}]})",
                           R"({"bundles": [{"name": "a", "dependencies": [3]}]})",
                           R"({"bundles": [{"name": "a", "allDependencies": [""]}]})"}) {
    std::string error;
    EXPECT_EQ(AssetBundleManifest::Parse(text, error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
}  // namespace engine
