/*
 * Checks how the text of the asset list becomes name lookups and which copy of the list is used.
 * Each test writes a list into the fixture's folders, calls Initialize and reads the entries back
 * through the two helpers below. The maps are static and outlive a test, so that Initialize call
 * also drops whatever an earlier test entered.
 */
#include "delivery/Assets2BundleMapManager.h"

#include <gtest/gtest.h>

#include "delivery/AssetLayerTesting.h"
#include "engine/core/Log.h"

namespace VizodivevidaVavev {
namespace {

using Names = std::vector<std::string>;

class Assets2BundleMapManagerTest : public delivery_testing::AssetLayerTest {};

// Turns the nullptr of an unlisted name into text, so a missing entry fails as a readable mismatch
// instead of a null dereference.
std::string PathOf(const std::string& name) {
  const std::string* p = Assets2BundleMapManager::GetAssetPath(name);
  return p ? *p : "<none>";
}
std::string BundleOf(const std::string& name) {
  const std::string* p = Assets2BundleMapManager::GetAssetBundleName(name);
  return p ? *p : "<none>";
}

TEST_F(Assets2BundleMapManagerTest, ReadsRecordsAndTheirEdges) {
  // The capture has to exist before Initialize, because the warning is logged while the list is
  // parsed.
  engine::ScopedLogCapture log;
  data.Write("Resources/assetlist.txt",
             "ui prefabs/Panel.prefab\n"
             "ui/login prefabs/Login.prefab extra fields\n"
             "common textures/glow.png\r\n"
             "norecord\n"
             "\n"
             "old data/Panel.txt\n"        // same asset name: replaces the first record
             "fonts fonts/Last.ttf");      // no line feed: ignored
  Assets2BundleMapManager::Initialize();
  EXPECT_EQ(PathOf("Panel"), "data/Panel.txt");
  EXPECT_EQ(BundleOf("Panel"), "old");
  EXPECT_EQ(PathOf("Login"), "prefabs/Login.prefab");
  EXPECT_EQ(BundleOf("Login"), "ui/login");
  EXPECT_EQ(PathOf("glow"), "textures/glow.png");
  EXPECT_EQ(PathOf("Last"), "<none>");
  EXPECT_EQ(PathOf("norecord"), "<none>");
  // Panel is listed twice but counts once; with Login and glow that makes three.
  EXPECT_EQ(Assets2BundleMapManager::count(), 3u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Warning),
            (Names{"assetlist.txt:4: record without a bundle and a path, skipped"}));
}

TEST_F(Assets2BundleMapManagerTest, PatchedListWinsAndAMissingListLeavesEmptyMaps) {
  data.Write("Resources/assetlist.txt", "ui prefabs/Panel.prefab\n");
  persistent.Write("patches/assetlist.txt", "ui2 prefabs/v2/Panel.prefab\n");
  Assets2BundleMapManager::Initialize();
  EXPECT_EQ(PathOf("Panel"), "prefabs/v2/Panel.prefab");

  // Both copies have to go: with the patch alone removed, the packaged list would be read instead.
  std::filesystem::remove(persistent.Path("patches/assetlist.txt"));
  std::filesystem::remove(data.Path("Resources/assetlist.txt"));
  engine::ScopedLogCapture log;
  Assets2BundleMapManager::Initialize();
  EXPECT_EQ(PathOf("Panel"), "<none>");
  EXPECT_EQ(log.Lines(engine::LogLevel::Error),
            (Names{"Failed to open assetlist.txt", "Failed to get assetlist.txt"}));
}

}  // namespace
}  // namespace VizodivevidaVavev
