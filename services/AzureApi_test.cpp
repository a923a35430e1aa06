// Translation against a loopback server that checks each request: the query, the headers,
// the JSON body, and every way the reply can fail.
#include "services/AzureApi.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/lua/LuaTesting.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"
#include "services/AzureApiWrap.h"

namespace {

using engine::LogLevel;
using engine::net::testing::TestHttpServer;
using engine::net::testing::WaitUntil;

// Made up for the test run; the server refuses any other.
const std::string kTestKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// The server answers by target language: "en" and "zh-Hans" translate (upper-casing the
// text), "deny" is 401, "odd" a 200 of another shape, "junk" a 200 that is not JSON.
class AzureApiTest : public ::testing::Test {
 protected:
  // The route is set before the server starts, and the endpoint is configured after it, from the
  // running server's address. AsyncLoader is set up anew because TranslateText needs its instance
  // to run routines; without one it drops the translation and never calls back.
  void SetUp() override {
    m_http.server().Post("/translate", [this](const httplib::Request& req, httplib::Response& res) {
      Seen seen{req.target, req.get_header_value("Content-Type"),
                req.get_header_value("Ocp-Apim-Subscription-Key"), req.body};
      {
        // The handler runs on a server thread while the test reads m_seen through Last, so both
        // take the mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.push_back(seen);
      }
      const std::string to = req.get_param_value("to");
      // A wrong key or version gets 403, which the script sees as an empty text.
      if (seen.key != kTestKey || req.get_param_value("api-version") != "3.0") {
        res.status = 403;
        return;
      }
      const nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
      // A body that isn't a one-element array turns into "?", so the test's comparison fails
      // instead of the handler throwing.
      std::string text = body.is_array() && body.size() == 1 ? body[0].value("Text", "?") : "?";
      for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (to == "silent") {
        // Headers and one byte, then nothing until the test ends.
        res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
          // The first call sends "[" at offset 0. The next one holds the connection open without
          // data, and returning false then ends the response.
          if (offset == 0) return sink.write("[", 1);
          WaitUntil([this] { return m_release.load(); });
          return false;
        });
      } else if (to == "deny") res.status = 401;
      else if (to == "odd") res.set_content(R"({"translations": [{"text": "x"}]})", "application/json");
      else if (to == "junk") res.set_content("<html>", "text/html");
      else res.set_content(nlohmann::json::array({{{"translations", {{{"text", text}, {"to", to}}}}}}).dump(),
                           "application/json");
    });
    m_http.Start();
    AsyncLoader::ResetForTests();
    engine::GameObject::Create("FerruleApp");
    AsyncLoader::Init();
    AzureApi::Configure({m_http.Url(""), kTestKey});
    m_state.DoString("got = {} function cb(text, lang) got[#got + 1] = text .. '@' .. lang end");
  }
  void TearDown() override {
    // Releasing first lets a handler held by "silent" finish. The settings, script manager and
    // loader are global, so they are reset here to keep them from reaching the next test.
    m_release.store(true);
    engine::net::WebRequests::AbortAll();
    AzureApi::Configure({});
    LuaStateMgr::Instance().Dispose();
    AsyncLoader::ResetForTests();
  }

  struct Seen {
    std::string target, content_type, key, body;
  };
  // Returns a copy made under the lock. With no request seen it is an empty Seen, so comparisons
  // fail without touching an empty vector.
  Seen Last() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen.empty() ? Seen{} : m_seen.back();
  }
  // Joins the callbacks' entries, such as "A@en|B@fr". "" means no callback came, while "@en"
  // means one came with an empty text.
  std::string Got(engine::lua::State& state) {
    return engine::lua::testing::Eval<std::string>(state, "table.concat(got, '|')");
  }
  // Frames until no request is in flight.
  void Settle() {
    // Routines advance only with the player's frames, so waiting has to step it. At least one
    // frame runs even with no request active, which is enough for a refusal reported on the next
    // frame.
    ASSERT_TRUE(WaitUntil([&] {
      m_player.Step(1.0f / 60);
      return engine::net::WebRequests::ActiveCount() == 0;
    }));
    // One more frame lets a routine whose request has just ended resume and call back.
    m_player.Step(1.0f / 60);
  }

  engine::Player m_player;
  TestHttpServer m_http;
  engine::lua::State m_state;
  std::mutex m_mutex;
  std::vector<Seen> m_seen;
  // Set by the test thread and polled by a server thread, hence atomic.
  std::atomic<bool> m_release{false};
};

TEST_F(AzureApiTest, TheRequestCarriesTheTextAsJsonAndTheKeyInItsHeader) {
  engine::ScopedLogCapture log;
  // Quotes, a backslash, a newline and a control byte need JSON escapes, and the last three bytes
  // are one UTF-8 character; all must arrive unchanged.
  const std::string text = "say \"hi\", it's a \\ path\n\x01 \xE4\xBD\xA0";
  AzureApi::TranslateText(text, "zh-Hans", m_state.GetFunction("cb"));
  Settle();
  const Seen seen = Last();
  EXPECT_EQ(seen.target, "/translate?api-version=3.0&to=zh-Hans");
  EXPECT_EQ(seen.content_type, "application/json");
  const nlohmann::json body = nlohmann::json::parse(seen.body);
  ASSERT_TRUE(body.is_array() && body.size() == 1 && body[0].size() == 1);
  EXPECT_EQ(body[0]["Text"], text);
  EXPECT_EQ(Got(m_state), "SAY \"HI\", IT'S A \\ PATH\n\x01 \xE4\xBD\xA0@zh-Hans");

  // The language code goes into the query percent-encoded, and back to the script as given.
  m_state.DoString("got = {}");
  // The trailing slash must be dropped, or the path would begin with "//translate".
  AzureApi::Configure({m_http.Url("/"), kTestKey});
  AzureApi::TranslateText("a", "en&to=fr #", m_state.GetFunction("cb"));
  Settle();
  // Left raw, "&to=fr" would add a second parameter and "#" would cut the query short. Encoded, &
  // is %26, = is %3D, the space is %20 and # is %23.
  EXPECT_EQ(Last().target, "/translate?api-version=3.0&to=en%26to%3Dfr%20%23");
  for (const engine::LogEntry& e : log.entries()) EXPECT_EQ(e.text.find(kTestKey), std::string::npos) << e.text;
}

TEST_F(AzureApiTest, ALongReplyIsLoggedByItsStartOnly) {
  engine::ScopedLogCapture log;
  AzureApi::TranslateText(std::string(1 << 20, 'a'), "en", m_state.GetFunction("cb"));
  Settle();
  // Only the log is shortened: the script still gets all 1,048,576 characters.
  EXPECT_EQ(Got(m_state), std::string(1 << 20, 'A') + "@en");
  ASSERT_TRUE(log.Contains(LogLevel::Info, "AzureApi reply: "));
  for (const engine::LogEntry& e : log.entries()) EXPECT_LT(e.text.size(), 1024u);
}

TEST_F(AzureApiTest, ASilentServiceEndsByTheStallTimeOutWithAnEmptyText) {
  // The time-out is global, so it is put back below. A failed ASSERT in Settle leaves only Settle,
  // so the restoring line still runs.
  const auto previous = engine::net::WebRequests::StallTimeout();
  engine::net::WebRequests::SetStallTimeout(std::chrono::milliseconds(200));
  engine::ScopedLogCapture log;
  AzureApi::TranslateText("x", "silent", m_state.GetFunction("cb"));
  Settle();
  engine::net::WebRequests::SetStallTimeout(previous);
  EXPECT_EQ(Got(m_state), "@silent");
  EXPECT_FALSE(log.Lines(LogLevel::Error).empty());
}

TEST_F(AzureApiTest, EveryFailureCallsBackWithAnEmptyText) {
  struct Case {
    std::string to;
    bool logs_error;
  };
  // A 401 is neither a network error nor a 200, so it passes without an error line. "odd" sends an
  // object where an array is expected and "junk" doesn't parse; ReadReply throws for both, and
  // that is logged.
  for (const Case& c : {Case{"deny", false}, Case{"odd", true}, Case{"junk", true}}) {
    m_state.DoString("got = {}");
    engine::ScopedLogCapture log;
    AzureApi::TranslateText("x", c.to, m_state.GetFunction("cb"));
    Settle();
    EXPECT_EQ(Got(m_state), "@" + c.to) << c.to;
    EXPECT_EQ(!log.Lines(LogLevel::Error).empty(), c.logs_error) << c.to;
  }
  // No one listening, a wrong key, no settings, an endpoint that would send the key in the clear.
  const std::vector<AzureApi::Settings> settings = {
      {"http://127.0.0.1:1", kTestKey}, {m_http.Url(""), "wrong"}, {}, {"http://translator.example", kTestKey}};
  engine::ScopedLogCapture quiet;
  // The first two settings fail over the network, by a refused connection and a 403. The last two
  // are turned down before any request and reported on the next frame.
  for (const AzureApi::Settings& s : settings) {
    m_state.DoString("got = {}");
    AzureApi::Configure(s);
    AzureApi::TranslateText("x", "en", m_state.GetFunction("cb"));
    Settle();
    EXPECT_EQ(Got(m_state), "@en") << s.endpoint;
  }
}

TEST_F(AzureApiTest, EveryOutcomeArrivesFromTheNextFrameAndADisposedStateGetsNothing) {
  AzureApi::Configure({});
  engine::ScopedLogCapture log;
  AzureApi::TranslateText("x", "en", m_state.GetFunction("cb"));
  EXPECT_EQ(Got(m_state), "");  // never inside the call
  m_player.Step(1.0f / 60);
  EXPECT_EQ(Got(m_state), "@en");

  // The callback's state goes before the reply: one line, and no BizChat of the next boot.
  AzureApi::Configure({m_http.Url(""), kTestKey});
  LuaStateMgr::Instance().Init();
  engine::lua::State& next = *LuaStateMgr::Instance().luaState();
  next.DoString("got = {} BizChat = {TranslateText = function(t, l) got[#got + 1] = t end}");
  {
    // This state is destroyed at the end of the block, with the request started but not yet
    // reported. The callback is then dead but not empty, which must lead to the warning and not to
    // BizChat.
    engine::lua::State earlier;
    earlier.DoString("function cb() end");
    AzureApi::TranslateText("x", "en", earlier.GetFunction("cb"));
  }
  Settle();
  // An entry here would mean the reply had reached the new state's BizChat.
  EXPECT_EQ(Got(next), "");
  const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                       "AzureApi: the callback's script state is gone; translation dropped"),
            1);
}

TEST(AzureApiEndpointTest, PlainHttpOnlyToALoopbackHost) {
  for (const char* ok :
       {"https://translator.example", "http://127.0.0.1:8080", "http://[::1]/", "http://localhost"})
    EXPECT_TRUE(AzureApi::IsAcceptedEndpoint(ok)) << ok;
  for (const char* bad : {"http://translator.example", "http://127.0.0.1:80@translator.example",
                          "http://localhost:1@translator.example/x", "http://127.0.0.1.example", "https://"})
    EXPECT_FALSE(AzureApi::IsAcceptedEndpoint(bad)) << bad;
}

TEST_F(AzureApiTest, WithoutAFunctionTheScriptsBizChatIsCalled) {
  // The fallback calls BizChat in the manager's state, so the script must run there and not in
  // m_state.
  LuaStateMgr::Instance().Init();
  engine::lua::State& state = *LuaStateMgr::Instance().luaState();
  AzureApiWrap::Register(engine::lua::Module(state.lua()));
  // Leaving the function out and passing nil must both end in BizChat; a given function takes the
  // reply instead.
  state.DoString(R"lua(
    got = {}
    BizChat = {TranslateText = function(text, lang) got[#got + 1] = 'biz:' .. text .. '@' .. lang end}
    AzureApi.TranslateText('hello', 'en')
    AzureApi.TranslateText('mine', 'en', function(text, lang) got[#got + 1] = 'fn:' .. text end)
    AzureApi.TranslateText('nope', 'deny', nil)
    api = tostring(AzureApi.New())
  )lua");
  Settle();
  std::vector<std::string> got;
  // A missing entry reads as '', so it shows up as a mismatch in the comparison.
  for (int i = 1; i <= 3; ++i)
    got.push_back(engine::lua::testing::Eval<std::string>(state, "got[" + std::to_string(i) + "] or ''"));
  std::sort(got.begin(), got.end());  // the three requests may finish in any order
  EXPECT_EQ(got, (std::vector<std::string>{"biz:@deny", "biz:HELLO@en", "fn:MINE"}));
  EXPECT_NE(engine::lua::testing::Eval<std::string>(state, "api"), "");
  // A table in place of the text must raise a script error.
  EXPECT_NE(engine::lua::testing::ErrorOf(state, "AzureApi.TranslateText({}, 'en')"), "");
}

}  // namespace
