// Tests of the NetworkdHelper script library against the test game server.
#include "services/NetworkdHelperWrap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/lua/Lua.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "services/NetConnMgr.h"

namespace {

using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;

class NetworkdHelperWrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetConnMgr::Reset();
    NetworkdHelperWrap::Register(engine::lua::Module(m_state.lua()));
    m_state.DoString(
        "got = {} logins = {}\n"
        "function NetHandleMsg(h, hl, b, bl) got[#got + 1] = h .. b end\n"
        "function Eval(text) return tostring(load('return ' .. text)()) end\n");
  }
  void TearDown() override { NetConnMgr::Reset(); }

  std::string Eval(const std::string& text) {
    return m_state.GetFunction("Eval").Invoke<std::string>(text);
  }

  engine::lua::State m_state;
};

TEST_F(NetworkdHelperWrapTest, SendingBeforeLoginAndBadArguments) {
  EXPECT_EQ(Eval("NetworkdHelper.SendNetData('h', 'b')"), "-1");
  EXPECT_EQ(Eval("NetworkdHelper.SendConndNetData(1, 'h', 'b')"), "-1");
  EXPECT_EQ(Eval("NetworkdHelper.StartLogout()"), "0");
  EXPECT_EQ(Eval("NetworkdHelper.IsConnected()"), "false");
  EXPECT_ANY_THROW(m_state.DoString("NetworkdHelper.SendNetData(1)"));
  EXPECT_ANY_THROW(m_state.DoString("NetworkdHelper.StartLogin('no-such-host.invalid', 9, print)"));
}

TEST_F(NetworkdHelperWrapTest, ScriptLogsInSendsAndReceives) {
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kEcho);
  m_state.DoString("NetworkdHelper.StartLogin('127.0.0.1', " + std::to_string(server.port()) +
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

}  // namespace
