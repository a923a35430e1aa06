// The sample game server's replies, through the client's own connection.
#include "app/SampleGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/LuaStateMgr.h"
#include "services/NetConnMgr.h"
#include "services/NetworkdHelperWrap.h"

namespace ferrule {
namespace {

using engine::net::testing::WaitUntil;

// Drives the server through the scripts' networking: a Lua login callback queues four requests,
// and NetHandleMsg collects the replies as "head:body" strings. The test thread pumps
// NetConnMgr::OnUpdate until the replies are in and the connection has ended, then compares texts
// and counters.
TEST(SampleGameServerTest, GreetsAnswersPingsAndClosesOnBye) {
  NetConnMgr::Reset();
  SampleGameServer server;
  LuaStateMgr::Instance().Init();  // "NetHandleMsg" is the script host's
  engine::lua::State& state = *LuaStateMgr::Instance().luaState();
  NetworkdHelperWrap::Register(engine::lua::Module(state.lua()));
  // The handler and its helpers are defined before StartLogin, so they exist when the first reply
  // arrives.
  state.DoString(
      "got = {}\n"
      "function NetHandleMsg(h, hl, b, bl) got[#got + 1] = h .. ':' .. b end\n"
      "function Count() return #got end\n"
      "function Got(i) return got[i] end\n"
      "NetworkdHelper.StartLogin('127.0.0.1', " + std::to_string(server.port()) +
      ", function(ok) if ok then NetworkdHelper.SendNetData('login', 'ann') NetworkdHelper.SendNetData('ping', '7') "
      "NetworkdHelper.SendNetData('what', '') NetworkdHelper.SendNetData('bye', '') end end)\n");
  auto count = [&] { return state.GetFunction("Count").Invoke<int>(); };
  // Four requests give three entries, since "bye" is answered by a closing frame. Both conditions
  // are needed because the third reply can arrive before the close.
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return count() == 3 && !NetConnMgr::IsConnected();
  }));
  // Lua's list starts at 1.
  std::vector<std::string> got;
  for (int i = 1; i <= 3; ++i) got.push_back(state.GetFunction("Got").Invoke<std::string>(i));
  EXPECT_EQ(got, (std::vector<std::string>{"welcome:hello ann", "pong:7", "error:unknown request what"}));
  // The unknown request "what" gets a reply but adds to none of the counters.
  EXPECT_EQ(server.logins(), 1);
  EXPECT_EQ(server.messages(), 1);
  EXPECT_EQ(server.farewells(), 1);
  NetConnMgr::Reset();
  LuaStateMgr::Instance().Dispose();
}

}  // namespace
}  // namespace ferrule
