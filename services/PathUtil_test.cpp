#include "services/PathUtil.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Application.h"

namespace {

TEST(PathUtilTest, BuildsThePathsOfTheThreeFolders) {
  engine::asset_testing::TempFolder persistent;
  engine::Application::Configure({"/opt/game/data", "/opt/game/data/Raw", persistent.root()});
  const std::string& p = persistent.root();
  EXPECT_EQ(PathUtil::GetStreamingAssetPath("/a.txt"), "jar:file:///opt/game/data!/assets/a.txt");
  EXPECT_EQ(PathUtil::GetStreamingAssetPath(""), "jar:file:///opt/game/data!/assets");
  EXPECT_EQ(PathUtil::GetPersistentDataPath("/x"), p + "/x");
  EXPECT_EQ(PathUtil::GetPatchPath("/AssetBundle/AssetBundle"), p + "/patches/AssetBundle/AssetBundle");
  EXPECT_EQ(PathUtil::AssetPath2FilePath("/Lua/a.lua"), "/opt/game/data/Lua/a.lua");
  EXPECT_EQ(PathUtil::AssetPath2FilePath("Lua/a.lua"), "/opt/game/data/Lua/a.lua");
  EXPECT_EQ(PathUtil::FilePath2AssetPath("/opt/game/data/x.png;/opt/game/data/y"), "Assets/x.png;Assets/y");
  engine::Application::ResetForTests();
  EXPECT_EQ(PathUtil::FilePath2AssetPath("/a/b"), "/a/b");
}

TEST(PathUtilTest, NameHelpers) {
  EXPECT_EQ(PathUtil::FileName("ui/Panel.prefab"), "Panel.prefab");
  EXPECT_EQ(PathUtil::FileNameWithoutExtension("ui/a.b.prefab"), "a.b");
  EXPECT_EQ(PathUtil::FileNameWithoutExtension("noext"), "noext");
  EXPECT_EQ(PathUtil::WithoutExtension("ui/login"), "ui/login");
  EXPECT_EQ(PathUtil::WithoutExtension("v1.2/login"), "v1.2/login");
  EXPECT_EQ(PathUtil::WithoutExtension("ui/login.ab"), "ui/login");
}

}  // namespace
