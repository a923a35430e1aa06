// The network facade's data files and update check, once the asset layer is installed.
#include "delivery/ServiceHooks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/AsyncLoader.h"
#include "services/NetworkdHelper.h"
#include "services/NetworkdHelperWrap.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder tree, root object and script state with the hooks installed. The
// hooks, the loader and the web requests are static and outlive the fixture, so TearDown has to
// undo them.
class ServiceHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    m_root = fs::temp_directory_path() / ("ferrule_service_hooks_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that never reached TearDown may have left files under this
    // very name.
    fs::remove_all(m_root);
    engine::Application::Configure({(m_root / "data").string(), (m_root / "Raw").string(),
                                    (m_root / "persistent").string()});
    AsyncLoader::ResetForTests();
    engine::GameObject::Create("FerruleApp");
    AsyncLoader::Init();
    delivery::InstallServiceHooks();
    NetworkdHelperWrap::Register(engine::lua::Module(m_state.lua()));
    m_state.DoString("got = {}");
  }
  void TearDown() override {
    // Otherwise the hooks would stay installed for whatever test runs next in this process.
    NetworkdHelper::SetFileReader(nullptr);
    NetworkdHelper::SetUpdateCheck(nullptr);
    engine::net::WebRequests::AbortAll();
    AsyncLoader::ResetForTests();
    engine::Application::ResetForTests();
    fs::remove_all(m_root);
  }
  std::string Eval(const std::string& expression) {
    return engine::lua::testing::Eval<std::string>(m_state, expression);
  }

  fs::path m_root;
  engine::Player m_player;
  engine::lua::State m_state;
};

TEST_F(ServiceHooksTest, GetFileRawDataGivesThePatchedBytesOrAScriptError) {
  // The explicit length is needed because the first byte is zero: built from the bare literal, the
  // string would end there and be empty.
  const std::string bytes("\x00\x01raw\xff", 6);
  // The file is written to the patch folder alone, so getting its bytes back shows that this
  // folder is read.
  fs::create_directories(m_root / "persistent" / "patches" / "Data");
  std::ofstream(m_root / "persistent" / "patches" / "Data" / "skill.rbin", std::ios::binary) << bytes;
  m_state.DoString("raw = NetworkdHelper.GetFileRawData('Data/skill.rbin')");
  EXPECT_EQ(Eval("#raw"), "6");
  // Lua counts bytes from 1, so these are the leading zero and the closing 0xff, which shows that
  // neither end was cut or converted.
  EXPECT_EQ(Eval("raw:byte(1) .. ',' .. raw:byte(6)"), "0,255");
  EXPECT_NE(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.GetFileRawData('Data/none.rbin')")
                .find("Failed to open Data/none.rbin"),
            std::string::npos);
}

TEST_F(ServiceHooksTest, CheckIfHasUpdateReportsFalseOnADesktopWithoutARequest) {
  engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
  m_state.DoString("NetworkdHelper.CheckIfHasUpdate(function(has) got[#got + 1] = tostring(has) end)");
  // The callback need not run inside the call, so frames are stepped until it has added its entry
  // to got.
  ASSERT_TRUE(engine::net::testing::WaitUntil([&] {
    m_player.Step(1.0f / 60);
    return engine::lua::testing::Eval<double>(m_state, "#got") >= 1;
  }));
  EXPECT_EQ(Eval("got[1]"), "false");
  EXPECT_EQ(engine::net::WebRequests::ActiveCount(), 0);
}

}  // namespace
