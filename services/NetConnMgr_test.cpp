// Tests of the connection manager against the test game server through a real script state.
#include "services/NetConnMgr.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/lua/Lua.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/LuaStateMgr.h"
#include "services/ConnFrameHead.h"

namespace {

using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;

// A server frame: header with cmd, then head length byte, head, body.
std::string Frame(int cmd, const std::string& head, const std::string& body) {
  // The first byte counts the head alone, while bodylen counts the whole payload: head "a" and
  // body "x" give a payload of 3 bytes that starts with 1.
  std::string payload = std::string(1, static_cast<char>(head.size())) + head + body;
  std::vector<std::uint8_t> hdr(ConnFrameHead::ByteSize, 0);
  ConnFrameHead h;
  h.cmd = static_cast<std::uint16_t>(cmd);
  h.bodylen = static_cast<std::int32_t>(payload.size());
  h.magic = ConnFrameHead::kMagic;
  h.seqid = 1;
  h.Pack(hdr);
  return std::string(hdr.begin(), hdr.end()) + payload;
}

// Gives each test a new script state with the two functions the manager calls into. Count, Got and
// Result work only after DefineHelpers, so a test runs that before Login, which polls Count.
class NetConnMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager's state is static and outlives a test, so whatever an earlier one left is
    // dropped here.
    NetConnMgr::Reset();
    LuaStateMgr::Instance().Init();
    State().DoString(
        "got = {} results = {}\n"
        "function NetHandleMsg(h, hl, b, bl) got[#got + 1] = h .. '|' .. hl .. '|' .. b .. '|' .. bl end\n"
        "function OnLogin(ok) results[#results + 1] = ok end\n");
  }
  void TearDown() override {
    // Reset comes first so that the manager lets go of its function references while their state
    // still exists.
    NetConnMgr::Reset();
    LuaStateMgr::Instance().Dispose();
  }
  // The script host's state, where "NetHandleMsg" is looked up.
  static engine::lua::State& State() { return *LuaStateMgr::Instance().luaState(); }

  // Takes the name of a global table, "got" or "results", and returns its length.
  int Count(const char* table) {
    return static_cast<int>(State().GetFunction("Count").Invoke<double>(table));
  }
  std::string Got(int i) {
    return State().GetFunction("Got").Invoke<std::string>(static_cast<double>(i));
  }
  // The callback runs inside OnUpdate, so the wait itself has to pump. It ends at exactly one
  // entry in results, which must be empty before. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void Login(TestGameServer& server) {
    NetConnMgr::StartLogin("127.0.0.1", server.port(), State().GetFunction("OnLogin"));
    ASSERT_TRUE(WaitUntil([&] {
      NetConnMgr::OnUpdate();
      return Count("results") == 1;
    }));
    // A TCP connect can complete before the server has accepted it, and the tests go on to address
    // client 0.
    ASSERT_TRUE(server.WaitForClients(1));
  }
  void DefineHelpers() {
    State().DoString(
        "function Count(t) return #_G[t] end\n"
        "function Got(i) return got[i] end\n"
        "function Result(i) return results[i] end\n");
  }
};

TEST_F(NetConnMgrTest, SendBeforeLoginAndLogoutWithoutLogin) {
  EXPECT_EQ(NetConnMgr::Send({1}, {2}), -1);
  EXPECT_EQ(NetConnMgr::Send(1, {2}), -1);
  EXPECT_EQ(NetConnMgr::StartLogout(), 0);
  EXPECT_FALSE(NetConnMgr::IsConnected());
}

TEST_F(NetConnMgrTest, LoginReportsOnceAndFramesArriveFourPerPump) {
  DefineHelpers();
  TestGameServer server("127.0.0.1");
  Login(server);
  EXPECT_TRUE(State().GetFunction("Result").Invoke<bool>(1.0));
  // The first report moved the status on to CBCALL_FINI, so another pump must not call OnLogin
  // again.
  NetConnMgr::OnUpdate();
  EXPECT_EQ(Count("results"), 1);
  EXPECT_TRUE(NetConnMgr::IsConnected());

  // Command 1 reaches the server's header as 1.
  EXPECT_EQ(NetConnMgr::Send(1, {'h'}, {'b'}), 0);
  // 20 header bytes, the head length byte, 'h' and 'b' make 23.
  ASSERT_TRUE(server.WaitForBytes(0, 23));
  EXPECT_EQ(static_cast<unsigned char>(server.Received(0)[2]), 1);

  // Commands 4 and 7 match no branch of TakeMsg: they are discarded, yet each uses up one of the
  // four frames of a pump.
  std::string burst = Frame(4, "", "") + Frame(7, "", "");
  // Even i sends command 2 and odd i command 1, since both have to reach NetHandleMsg.
  for (int i = 0; i < 8; ++i) burst += Frame(i % 2 ? 1 : 2, "h" + std::to_string(i), "body");
  ASSERT_TRUE(server.Send(0, burst));
  // Once the receive loop has seen the end of stream, all ten frames wait in the ring.
  server.CloseClient(0);
  ASSERT_TRUE(WaitUntil([] { return !NetConnMgr::IsConnected(); }));
  // The wait above does not pump, so nothing can have been delivered yet.
  EXPECT_EQ(Count("got"), 0);
  NetConnMgr::OnUpdate();
  // First pump took two dropped frames and two delivered ones.
  EXPECT_EQ(Count("got"), 2);
  // Lua counts from 1, so Got(1) is the frame built with i = 0.
  EXPECT_EQ(Got(1), "h0|2|body|4");
  NetConnMgr::OnUpdate();
  // This pump delivers four frames, 2 + 4 = 6; the next one finds just the last two.
  EXPECT_EQ(Count("got"), 6);
  NetConnMgr::OnUpdate();
  EXPECT_EQ(Count("got"), 8);
  EXPECT_EQ(Got(8), "h7|2|body|4");
}

TEST_F(NetConnMgrTest, StopClosesAndLaterFramesAreStillDelivered) {
  DefineHelpers();
  TestGameServer server("127.0.0.1");
  Login(server);
  // Command 3 makes TakeMsg log out in the middle of its loop. Disconnect stops the NetThread but
  // keeps it, so frames already in its ring can still be taken.
  ASSERT_TRUE(server.Send(0, Frame(3, "", "") + Frame(2, "a", "x") + Frame(2, "b", "y")));
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::TakeMsg();
    return Count("got") == 2;
  }));
  EXPECT_EQ(Got(2), "b|1|y|1");
  EXPECT_TRUE(WaitUntil([] { return !NetConnMgr::IsConnected(); }));
  EXPECT_TRUE(server.WaitForClientClosed(0));
}

TEST_F(NetConnMgrTest, SecondLoginSupersedesTheFirst) {
  DefineHelpers();
  TestGameServer server("127.0.0.1");
  NetConnMgr::StartLogin("127.0.0.1", server.port(), State().GetFunction("OnLogin"));
  // This call disconnects the first connection, joining its connect worker, and then sets the
  // status back to START. No pump ran in between, so even a first connect that had already
  // succeeded is not reported.
  NetConnMgr::StartLogin("127.0.0.1", server.port(), State().GetFunction("OnLogin"));
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return Count("results") == 1;
  }));
  // One more pump would bring out a second report, if there were one.
  NetConnMgr::OnUpdate();
  EXPECT_EQ(Count("results"), 1);
  EXPECT_TRUE(State().GetFunction("Result").Invoke<bool>(1.0));
  EXPECT_TRUE(NetConnMgr::IsConnected());
}

TEST_F(NetConnMgrTest, FailedConnectReportsFalse) {
  DefineHelpers();
  int port = 0;
  {
    // The server is gone before the login starts, which leaves a port where the connect fails.
    TestGameServer gone("127.0.0.1");
    port = gone.port();
  }
  NetConnMgr::StartLogin("127.0.0.1", port, State().GetFunction("OnLogin"));
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return Count("results") == 1;
  }));
  EXPECT_FALSE(State().GetFunction("Result").Invoke<bool>(1.0));
  // A NetMgr exists by now, but the failed connect made no NetThread, so SendMessage gives -1.
  EXPECT_EQ(NetConnMgr::Send({1}, {2}), -1);
}

TEST_F(NetConnMgrTest, ALoginWithoutACallbackStillDeliversFrames) {
  DefineHelpers();
  TestGameServer server("127.0.0.1");
  // The Login helper would wait for a results entry that never comes here. With an empty callback
  // CheckConnStatus still moves the status on and just skips the call.
  NetConnMgr::StartLogin("127.0.0.1", server.port(), {});
  ASSERT_TRUE(server.WaitForClients(1));
  ASSERT_TRUE(server.Send(0, Frame(2, "a", "x")));
  ASSERT_TRUE(WaitUntil([&] {
    NetConnMgr::OnUpdate();
    return Count("got") == 1;
  }));
  EXPECT_EQ(Got(1), "a|1|x|1");
  EXPECT_EQ(Count("results"), 0);
}

TEST_F(NetConnMgrTest, AConnectThatCannotStartIsReportedAsFailedInTheNextPump) {
  DefineHelpers();
  // No descriptor left for the socket: StartConnect gives -1.
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
  // open returns the lowest free descriptor number. As the soft limit, that number blocks the next
  // one: if 7 is the lowest free, a limit of 7 allows 0 to 6, which are all taken.
  const int lowest_free = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(lowest_free, 0);
  ::close(lowest_free);
  rlimit tight = previous;
  tight.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  engine::ScopedLogCapture capture;
  NetConnMgr::StartLogin("127.0.0.1", 9, State().GetFunction("OnLogin"));
  // Put back at once, before anything else needs a descriptor.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &previous), 0);
  EXPECT_FALSE(capture.Lines(engine::LogLevel::Error).empty());
  EXPECT_EQ(Count("results"), 0);  // never inside the call
  NetConnMgr::OnUpdate();
  ASSERT_EQ(Count("results"), 1);
  EXPECT_FALSE(State().GetFunction("Result").Invoke<bool>(1.0));
  NetConnMgr::OnUpdate();
  EXPECT_EQ(Count("results"), 1);
}

TEST_F(NetConnMgrTest, UnresolvableHostThrowsAndReportsNothing) {
  DefineHelpers();
  // The name cannot resolve, as the .invalid domain is reserved. StartLogin has already set the
  // status to START when the exception leaves it, and ESTABLISH is never stored, so the pump finds
  // nothing to report.
  EXPECT_ANY_THROW(NetConnMgr::StartLogin("no-such-host.invalid", 9, State().GetFunction("OnLogin")));
  NetConnMgr::OnUpdate();
  EXPECT_EQ(Count("results"), 0);
}

TEST_F(NetConnMgrTest, DeadHandlerDropsFramesWithOneErrorPerLogin) {
  DefineHelpers();
  TestGameServer server("127.0.0.1");
  Login(server);
  // This kills the handler reference the manager took at login. Count and Got went with the state,
  // so from here on the log is what the test can look at.
  LuaStateMgr::Instance().Dispose();
  engine::ScopedLogCapture capture;
  ASSERT_TRUE(server.Send(0, Frame(2, "a", "x") + Frame(2, "b", "y") + Frame(2, "c", "z")));
  server.CloseClient(0);
  ASSERT_TRUE(WaitUntil([] { return !NetConnMgr::IsConnected(); }));
  // One call takes all three frames, as the limit is four. The first logs the error and sets
  // handler_miss_logged; the other two are dropped silently.
  NetConnMgr::TakeMsg();
  EXPECT_EQ(capture.Lines(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
