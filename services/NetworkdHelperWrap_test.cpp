// Tests of the NetworkdHelper script library against the test game server.
#include "services/NetworkdHelperWrap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaTesting.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/GzipBytes.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"
#include "services/NetConnMgr.h"
#include "services/NetworkdHelper.h"
#include "services/WWWHelper.h"

namespace {

using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;

class NetworkdHelperWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetConnMgr::Reset();
    LuaStateMgr::Instance().Init();  // frames go to the script host's state
    NetworkdHelperWrap::Register(engine::lua::Module(State().lua()));
    State().DoString(
        "got = {} logins = {}\n"
        "function NetHandleMsg(h, hl, b, bl) got[#got + 1] = h .. b end\n"
        "function Eval(text) return tostring(load('return ' .. text)()) end\n");
  }
  void TearDown() override {
    NetConnMgr::Reset();
    LuaStateMgr::Instance().Dispose();
  }
  static engine::lua::State& State() { return *LuaStateMgr::Instance().luaState(); }

  std::string Eval(const std::string& text) {
    return State().GetFunction("Eval").Invoke<std::string>(text);
  }
};

TEST_F(NetworkdHelperWrapTest, SendingBeforeLoginAndBadArguments) {
  EXPECT_EQ(Eval("NetworkdHelper.SendNetData('h', 'b')"), "-1");
  EXPECT_EQ(Eval("NetworkdHelper.SendConndNetData(1, 'h', 'b')"), "-1");
  EXPECT_EQ(Eval("NetworkdHelper.StartLogout()"), "0");
  EXPECT_EQ(Eval("NetworkdHelper.IsConnected()"), "false");
  EXPECT_ANY_THROW(State().DoString("NetworkdHelper.SendNetData(1)"));
  EXPECT_ANY_THROW(State().DoString("NetworkdHelper.StartLogin('no-such-host.invalid', 9, print)"));
}

TEST_F(NetworkdHelperWrapTest, ScriptLogsInSendsAndReceives) {
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kEcho);
  State().DoString("NetworkdHelper.StartLogin('127.0.0.1', " + std::to_string(server.port()) +
                   ", function(ok) logins[#logins + 1] = ok end)");
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return Eval("#logins") == "1";
  }));
  EXPECT_EQ(Eval("logins[1]"), "true");
  EXPECT_EQ(Eval("NetworkdHelper.IsConnected()"), "true");
  // The echo comes back as a server frame of command 2.
  EXPECT_EQ(Eval("NetworkdHelper.SendNetData('hd', 'payload')"), "0");
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return Eval("#got") == "1";
  }));
  EXPECT_EQ(Eval("got[1]"), "hdpayload");
  EXPECT_EQ(Eval("NetworkdHelper.StartLogout()"), "0");
  EXPECT_TRUE(WaitUntil([&] { return Eval("NetworkdHelper.IsConnected()") == "false"; }));
}

// -- Data files and text fetches ---------------------------------------------------------------

using engine::net::testing::Gzip;

// Temporary folders, a frame player, a booted root object and a loopback HTTP server with
// /text (plain), /gz (gzip) and /fail (500).
class NetworkdHelperServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    m_root = fs::temp_directory_path() / ("ferrule_netdhelper_" + std::to_string(getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    engine::Application::Configure({(m_root / "data").string(), (m_root / "Raw").string(),
                                    (m_root / "persistent").string()});
    m_http.server().Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("plain text", "text/plain");
    });
    m_http.server().Get("/gz", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Gzip("inflated text"), "application/octet-stream");
    });
    m_http.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    m_http.Start();
    AsyncLoader::ResetForTests();
    engine::GameObject::Create("FerruleApp");
    AsyncLoader::Init();
    NetworkdHelperWrap::Register(engine::lua::Module(m_state.lua()));
    m_state.DoString("got = {} function cb(text) got[#got + 1] = text end");
  }
  void TearDown() override {
    NetworkdHelper::SetFileReader(nullptr);
    NetworkdHelper::SetUpdateCheck(nullptr);
    engine::net::WebRequests::AbortAll();
    AsyncLoader::ResetForTests();
    engine::Application::ResetForTests();
    std::filesystem::remove_all(m_root);
  }

  std::string Eval(const std::string& expression) {
    return engine::lua::testing::Eval<std::string>(m_state, expression);
  }
  // Frames until the script has received count texts.
  bool Receive(int count) {
    return WaitUntil([&] {
      m_player.Step(1.0f / 60);
      return engine::lua::testing::Eval<double>(m_state, "#got") >= count;
    });
  }

  std::filesystem::path m_root;
  engine::Player m_player;
  engine::net::testing::TestHttpServer m_http;
  engine::lua::State m_state;
};

TEST_F(NetworkdHelperServicesTest, GetFileRawDataGivesTheReadersBytesOrAScriptError) {
  NetworkdHelper::SetFileReader([](const std::string& path) -> std::optional<std::vector<std::uint8_t>> {
    if (path != "Data/skill.rbin") return std::nullopt;
    return std::vector<std::uint8_t>{0, 1, 'r', 'a', 'w', 255};
  });
  m_state.DoString("raw = NetworkdHelper.GetFileRawData('Data/skill.rbin')");
  EXPECT_EQ(Eval("#raw"), "6");
  EXPECT_EQ(Eval("raw:byte(1) .. ',' .. raw:byte(6)"), "0,255");
  EXPECT_NE(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.GetFileRawData('Data/none.rbin')")
                .find("Failed to open Data/none.rbin"),
            std::string::npos);
  EXPECT_NE(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.GetFileRawData()"), "");

  // Before the asset layer installs its reader every file is missing.
  NetworkdHelper::SetFileReader(nullptr);
  EXPECT_NE(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.GetFileRawData('Data/skill.rbin')")
                .find("Failed to open Data/skill.rbin"),
            std::string::npos);
}

TEST_F(NetworkdHelperServicesTest, Request4TextRunsThePlainOrCompressedFetchOnTheRoot) {
  const std::string fail = "'" + m_http.Url("/fail") + "'";
  m_state.DoString("NetworkdHelper.Request4Text({" + fail + ", '" + m_http.Url("/text") + "'}, false, cb)");
  m_state.DoString("NetworkdHelper.Request4Text({" + fail + ", '" + m_http.Url("/gz") + "'}, true, cb)");
  ASSERT_TRUE(Receive(2));
  EXPECT_EQ(Eval("got[1] < got[2] and got[1] .. '|' .. got[2] or got[2] .. '|' .. got[1]"),
            "inflated text|plain text");

  // Without a root object the start fails: one line, no script error, no callback.
  AsyncLoader::ResetForTests();
  engine::ScopedLogCapture log;
  const std::string call = "NetworkdHelper.Request4Text({'" + m_http.Url("/text") + "'}, false, cb)";
  EXPECT_EQ(engine::lua::testing::ErrorOf(m_state, call), "");
  ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error)[0].rfind(std::string(kExceptionPrefix), 0), 0u);
  EXPECT_NE(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.Request4Text('x', false, cb)"), "");
}

TEST_F(NetworkdHelperServicesTest, CheckIfHasUpdateWithoutAnInstalledCheckIsLogged) {
  NetworkdHelper::SetUpdateCheck(nullptr);
  engine::ScopedLogCapture log;
  EXPECT_EQ(engine::lua::testing::ErrorOf(m_state, "NetworkdHelper.CheckIfHasUpdate(cb)"), "");
  ASSERT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(log.Lines(engine::LogLevel::Error)[0].rfind(std::string(kExceptionPrefix), 0), 0u);
}

}  // namespace
