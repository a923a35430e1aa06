// The first scene's gate: waits for storage, asks for the file each frame, opens the launcher.
#include "delivery/OBBCheckDownload.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/RecordingExpansionFiles.h"

namespace {

class OBBCheckDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OBBCheckDownload::RegisterComponentType();
    engine::SceneManager::SetSceneSource([](const std::string& name) -> std::optional<std::string> {
      if (name == "SceneOBB") return R"({"objects": [{"name": "Gate", "components": [{"type": "OBBCheckDownload"}]}]})";
      if (name == "SceneLaunch") return R"({"objects": [{"name": "Launcher"}]})";
      return std::nullopt;
    });
    m_previous = engine::ExpansionFiles::SetCurrent(m_obb);
    ASSERT_TRUE(engine::SceneManager::LoadScene("SceneOBB"));
  }
  void TearDown() override {
    engine::ExpansionFiles::SetCurrent(m_previous);
    engine::SceneManager::SetSceneSource(nullptr);
  }
  std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }

  engine::Player m_player;
  std::shared_ptr<engine::RecordingExpansionFiles> m_obb = std::make_shared<engine::RecordingExpansionFiles>();
  std::shared_ptr<engine::ExpansionFiles> m_previous;
};

TEST_F(OBBCheckDownloadTest, WaitsForStorageThenFetchesEveryFrameUntilTheFileIsThere) {
  // Three frames give three folder requests and no fetch, because Update returns before it looks
  // for the main file.
  for (int i = 0; i < 3; ++i) m_player.Step(0.016f);
  EXPECT_EQ(Active(), "SceneOBB");
  EXPECT_EQ(m_obb->folderRequests, 3);
  EXPECT_EQ(m_obb->fetchRequests, 0);  // no folder: nothing asked for

  m_obb->folder = "/sdcard/obb";
  m_player.Step(0.016f);
  m_player.Step(0.016f);
  EXPECT_EQ(m_obb->fetchRequests, 2);
  EXPECT_EQ(Active(), "SceneOBB");

  m_obb->mainFilePresent = true;
  m_player.Step(0.016f);
  EXPECT_EQ(Active(), "SceneLaunch");
  // Still 2: the frame that finds the file loads the next scene instead of fetching.
  EXPECT_EQ(m_obb->fetchRequests, 2);
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(OBBCheckDownloadTest, FilePresentAtStartOpensTheLauncherInTheFirstFrame) {
  m_obb->folder = "/sdcard/obb";
  m_obb->mainFilePresent = true;
  m_player.Step(0.016f);
  EXPECT_EQ(Active(), "SceneLaunch");
  EXPECT_EQ(m_obb->fetchRequests, 0);
}

TEST_F(OBBCheckDownloadTest, DesktopHasTheFileAlready) {
  // Null takes the recorder out. Whatever then answers must report both a folder and a main file,
  // or one frame would not reach the launcher.
  engine::ExpansionFiles::SetCurrent(nullptr);
  m_player.Step(0.016f);
  EXPECT_EQ(Active(), "SceneLaunch");
}

}  // namespace
