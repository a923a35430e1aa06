// Text fetches against a loopback HTTP server: mirror fail-over, gzip bodies, the callback's
// release.
#include "services/WWWHelper.h"

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/lua/LuaTesting.h"
#include "engine/net/NetAddress.h"
#include "engine/net/TcpSocket.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "engine/net/testing/GzipBytes.h"
#include "scripting/AppAsyncLoader.h"

namespace {

using engine::LogLevel;
using engine::net::testing::TestHttpServer;
using engine::net::testing::WaitUntil;

using engine::net::testing::Gzip;

// Routes: /text/<x> answers "text <x>", /gz/<x> the gzip of "packed <x>", /plain/<x> a body
// that is no gzip, /fail/<code> that status. Every path's hits are counted.
class WWWHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two groups of the pattern are the kind of answer and its argument: /fail/404 gives
    // "fail" and "404".
    m_http.server().Get(R"(/(\w+)/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string kind = req.matches[1], arg = req.matches[2];
      {
        // Handlers run on the server's threads while Hits reads on the test's thread. The lock
        // ends before the answer is made, so a silent route does not hold it while it waits.
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_hits[req.path];
      }
      if (kind == "silent") {
        // Headers and one byte, then nothing until the test ends.
        res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
          // The first call sends one byte. The next one blocks until m_release is set, then
          // returns false to end the answer.
          if (offset == 0) return sink.write("t", 1);
          WaitUntil([this] { return m_release.load(); });
          return false;
        });
      } else if (kind == "text") res.set_content("text " + arg, "text/plain");
      else if (kind == "gz") res.set_content(Gzip("packed " + arg), "application/octet-stream");
      else if (kind == "plain") res.set_content("not gzip " + arg, "text/plain");
      else res.status = std::stoi(arg);
    });
    m_http.Start();
    m_host = engine::GameObject::Create("Root")->AddComponent<AppAsyncLoader>();
    // cb appends to the global table got, so its length is the number of calls.
    m_state.DoString("got = {} function cb(text) got[#got + 1] = text end");
  }
  void TearDown() override {
    // Set first, so a handler still blocked in the silent route can return before the server is
    // torn down.
    m_release.store(true);
    engine::net::WebRequests::AbortAll();
  }

  std::string Url(const std::string& path) { return m_http.Url(path); }
  int Hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A path never asked for is added with a count of 0.
    return m_hits[path];
  }
  template <class T>
  T Eval(const std::string& expression) {
    return engine::lua::testing::Eval<T>(m_state, expression);
  }

  // Runs the routine on the host to its end, frame by frame.
  void Run(engine::Routine routine) {
    engine::RoutineHandle handle = m_host->StartCoroutine(std::move(routine));
    // Requests finish in real time while routines advance only with the player's frames, so each
    // poll steps one frame and then asks whether the routine is done.
    ASSERT_TRUE(WaitUntil([&] {
      m_player.Step(1.0f / 60);
      return !m_host->IsRoutineRunning(handle);
    }));
  }

  engine::Player m_player;
  TestHttpServer m_http;
  engine::lua::State m_state;
  AppAsyncLoader* m_host = nullptr;
  std::mutex m_mutex;
  std::map<std::string, int> m_hits;
  // Lets the silent route's handlers go; atomic because they read it on server threads.
  std::atomic<bool> m_release{false};
};

TEST_F(WWWHelperTest, TheFirstMirrorThatAnswersWinsAndLaterOnesAreNotAsked) {
  struct Case {
    std::vector<std::string> paths;
    std::vector<std::string> got;  // the callback's texts
  };
  // In the last two cases no mirror answers, or there is none, so the callback is never called and
  // got stays empty.
  const std::vector<Case> cases = {
      {{"/fail/500", "/text/b", "/text/c"}, {"text b"}},
      {{"/fail/404", "/fail/400", "/text/d"}, {"text d"}},  // 4xx counts as a failure too
      {{"/text/e"}, {"text e"}},
      {{"/fail/503", "/fail/401"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> urls;
    for (const std::string& p : c.paths) urls.push_back(Url(p));
    // cb looks got up by name at each call, so it fills this new table.
    m_state.DoString("got = {}");
    Run(WWWHelper::Request4Text(urls, m_state.GetFunction("cb")));
    // An ASSERT, so a wrong count stops the test before missing entries are read.
    ASSERT_EQ(Eval<double>("#got"), static_cast<double>(c.got.size())) << c.paths.size();
    // Lua tables count from 1, hence i + 1.
    for (size_t i = 0; i < c.got.size(); ++i)
      EXPECT_EQ(Eval<std::string>("got[" + std::to_string(i + 1) + "]"), c.got[i]);
  }
  EXPECT_EQ(Hits("/text/c"), 0);
  // A mirror that does not listen is skipped like one that fails.
  m_state.DoString("got = {}");
  Run(WWWHelper::Request4Text({"http://127.0.0.1:1/x", Url("/text/f")}, m_state.GetFunction("cb")));
  EXPECT_EQ(Eval<std::string>("got[1]"), "text f");
}

TEST_F(WWWHelperTest, SilentMirrorsFailByTheStallTimeOutAndTheNextIsAsked) {
  // The time-out is shared by all requests, so the old value is kept and put back. Two mirrors
  // have to stall here, and 200 ms each keeps the test short.
  const auto previous = engine::net::WebRequests::StallTimeout();
  engine::net::WebRequests::SetStallTimeout(std::chrono::milliseconds(200));
  // A port that takes connections and never answers them.
  const auto loopback = engine::net::NetAddress::ParseLiteral("127.0.0.1")->WithPort(0);
  auto mute = engine::net::TcpSocket::Create(AF_INET);
  ASSERT_EQ(bind(mute->fd(), loopback.data(), loopback.length()), 0);
  // Without an accept the system still completes connections up to the backlog, so the client
  // connects and then waits for an answer that never comes.
  ASSERT_EQ(listen(mute->fd(), 4), 0);
  const std::string never = "http://127.0.0.1:" + std::to_string(mute->LocalAddress()->port()) + "/x";
  engine::ScopedLogCapture log;
  // Two kinds of silence: /silent/a stops after its first byte, the muted port sends nothing at
  // all.
  Run(WWWHelper::Request4Text({Url("/silent/a"), never, Url("/text/g")}, m_state.GetFunction("cb")));
  engine::net::WebRequests::SetStallTimeout(previous);
  // Joining the table checks number and content at once: the stalled mirror's single "t" must not
  // have reached the callback.
  EXPECT_EQ(Eval<std::string>("table.concat(got, '|')"), "text g");
  EXPECT_EQ(Hits("/silent/a"), 1);
}

TEST_F(WWWHelperTest, CompressedTextIsInflatedAndABadBodyEndsTheFetch) {
  Run(WWWHelper::Request4CompressedText({Url("/fail/500"), Url("/gz/a"), Url("/gz/b")},
                                        m_state.GetFunction("cb")));
  EXPECT_EQ(Eval<std::string>("table.concat(got, '|')"), "packed a");
  EXPECT_EQ(Hits("/gz/b"), 0);

  m_state.DoString("got = {}");
  engine::ScopedLogCapture log;
  // /plain/a answers without an HTTP error, so it is the chosen mirror; only inflating fails, and
  // by then /gz/c is no longer considered.
  Run(WWWHelper::Request4CompressedText({Url("/plain/a"), Url("/gz/c")}, m_state.GetFunction("cb")));
  EXPECT_EQ(Eval<double>("#got"), 0);
  EXPECT_EQ(Hits("/gz/c"), 0);
  ASSERT_EQ(log.Lines(LogLevel::Error).size(), 1u);
  // rfind with position 0 can match only at the start, so this tests that the line begins with the
  // prefix.
  EXPECT_EQ(log.Lines(LogLevel::Error)[0].rfind(std::string(kExceptionPrefix), 0), 0u);

  // A failing callback is caught the same way.
  log.Clear();
  // Replaces the global cb before GetFunction looks it up, so the routine gets the failing one.
  m_state.DoString("function cb() error('boom') end");
  Run(WWWHelper::Request4CompressedText({Url("/gz/d")}, m_state.GetFunction("cb")));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(WWWHelperTest, TheCallbackIsReleasedAfterItsCallOrWhenTheRoutineEnds) {
  // One path ends with the callback called, the other with every mirror failed.
  for (const std::string& path : {std::string("/text/a"), std::string("/fail/500")}) {
    engine::lua::FunctionRef cb = m_state.GetFunction("cb");
    // cb is copied into the routine, which adds a count for as long as that copy lives.
    Run(WWWHelper::Request4Text({Url(path)}, cb));
    EXPECT_EQ(cb.use_count(), 1) << path;  // only this test's count is left
  }
  // Stopped while waiting for the answer.
  engine::lua::FunctionRef cb = m_state.GetFunction("cb");
  engine::RoutineHandle handle = m_host->StartCoroutine(WWWHelper::Request4Text({Url("/text/z")}, cb));
  // One count is the test's, the other belongs to the routine, which has had no frame to finish
  // in.
  EXPECT_EQ(cb.use_count(), 2);
  // Stopping drops the routine's copy without calling it.
  m_host->StopCoroutine(handle);
  EXPECT_EQ(cb.use_count(), 1);
}

}  // namespace
