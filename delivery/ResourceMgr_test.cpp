#include "delivery/ResourceMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "delivery/AssetLayerTesting.h"
#include "delivery/AssetsManager.h"
#include "delivery/PrefabTag.h"
#include "delivery/SceneVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

using Names = std::vector<std::string>;

class ResourceMgrTest : public delivery_testing::AssetLayerTest {
 protected:
  static std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }
};

TEST_F(ResourceMgrTest, DataFilesComePatchFirstThenPackagedByTheirFullName) {
  data.Write("Resources/Data/skill.rbin", "packaged");
  data.Write("Resources/Data/only.txt", "packaged only");
  persistent.Write("patches/Data/skill.rbin", "patched");
  EXPECT_EQ(ResourceMgr::GetFileFullPath("Data/skill.rbin"), persistent.root() + "/patches/Data/skill.rbin");
  EXPECT_EQ(ResourceMgr::GetFileFullPath("Data/only.txt"), std::nullopt);
  EXPECT_EQ(Text(ResourceMgr::GetFileRawData("Data/skill.rbin")), "patched");
  EXPECT_EQ(Text(ResourceMgr::GetFileRawData("Data/only.txt")), "packaged only");

  engine::ScopedLogCapture log;
  EXPECT_EQ(Text(ResourceMgr::GetFileRawData("Data/only")), "<none>");
  EXPECT_EQ(log.Lines(engine::LogLevel::Error), Names{"Failed to open Data/only"});
}

TEST_F(ResourceMgrTest, PathsThatCouldLeaveTheFoldersAreRefused) {
  data.Write("secret.txt", "no");
  persistent.Write("secret.txt", "no");
  engine::ScopedLogCapture log;
  for (const char* bad : {"../secret.txt", "/etc/passwd", "Data/../../secret.txt", ""}) {
    EXPECT_EQ(ResourceMgr::GetFileFullPath(bad), std::nullopt) << bad;
    EXPECT_EQ(Text(ResourceMgr::GetFileRawData(bad)), "<none>") << bad;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("Failed to open ") + bad)) << bad;
  }
}

}  // namespace
