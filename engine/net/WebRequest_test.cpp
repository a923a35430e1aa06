// Web requests against a loopback HTTP server and local files, stepped by hand like frames.
#include "engine/net/WebRequest.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/net/DownloadHandlerBuffer.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/SilentServer.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"

namespace engine::net {
namespace {

using testing::TestCertificates;
using testing::TestHttpServer;
using testing::WaitUntil;

// Steps frames until the request is done.
bool Finish(const std::shared_ptr<WebRequest>& request) {
  // Each poll steps before it looks, because a sent transfer moves on and ends inside Step. A
  // request that already failed on sending passes on the first poll, as Step returns early when
  // nothing is in flight.
  return WaitUntil([&] {
    WebRequests::Step();
    return request->isDone();
  });
}

// Records what a streaming handler is told.
class RecordingHandler : public DownloadHandler {
 public:
  // With the default limit no real body is ever refused. A limit of 1 refuses the first piece that
  // holds a byte.
  explicit RecordingHandler(std::size_t stop_after = SIZE_MAX) : m_stop_after(stop_after) {}
  void ReceiveContentLength(std::uint64_t length) override {
    length_calls++;
    length_told = length;
  }
  bool ReceiveData(std::span<const std::uint8_t> data) override {
    // Latches the wrong order for good. It also turns true for a chunked body, where no length is
    // ever told, so it means something only when a length was announced.
    if (length_calls == 0) data_before_length = true;
    // Appended by size, so zero bytes inside a body are kept.
    received.append(reinterpret_cast<const char*>(data.data()), data.size());
    pieces++;
    // The piece is stored and counted before it is refused: with a limit of 1, a first piece of
    // 500 bytes gives 500 < 1, false, and pieces is already 1.
    return received.size() < m_stop_after;
  }
  void CompleteContent() override { completed++; }

  int length_calls = 0;
  std::uint64_t length_told = 0;
  bool data_before_length = false;
  std::string received;
  int pieces = 0;
  int completed = 0;

 private:
  std::size_t m_stop_after;
};

// Gives each test its own loopback server, whose routes mostly echo what they received, so a test
// can check the sent request by reading the reply. The handlers run on the server's threads while
// the test steps the client on its own.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = m_http.server();
    // Without an X-Token header the reply is "hello " with its trailing space, which several tests
    // below rely on.
    s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello " + req.get_header_value("X-Token"), "text/plain");
    });
    s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // The two parameters come back decoded, so the reply shows whether the client's encoding
      // survived the round trip.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_param_value("a") +
                          "|" + req.get_param_value("b"),
                      "text/plain");
    });
    s.Post("/raw", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" +
                          req.get_header_value("X-Key") + "|" + req.body,
                      "application/octet-stream");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // 1,048,576 bytes, far more than libcurl hands over in one write callback, so the body must
      // arrive in several pieces.
      res.set_content(std::string(1 << 20, 'b'), "application/octet-stream");
    });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // The server calls this again with the number of bytes written so far: offset 0 sends 4
        // bytes, offset 4 sends 4 more, and offset 8 sends the last 5 and ends the body. The
        // offset is fixed during a call, so one branch runs each time.
        if (offset == 0) sink.write("one,", 4);
        if (offset == 4) sink.write("two,", 4);
        if (offset == 8) {
          sink.write("three", 5);
          // Ends the chunked body; without it the provider would be asked for more at offset 13.
          sink.done();
        }
        return true;
      });
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("why: " + std::string(req.matches[1]), "text/plain");
    });
    s.Get("/old", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/hello");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the answer back so that a request stays in flight while a test aborts it or lets it
      // time out.
      WaitUntil([this] { return m_release.load(); });
      res.set_content("late", "text/plain");
    });
    // Started after the routes are in place, so no request can meet a half-filled table.
    m_http.Start();
  }
  void TearDown() override {
    // Lets waiting /slow handlers return before the server is torn down. The requests still in
    // flight are then aborted, since the stepper is shared by the whole process and would carry
    // them into the next test.
    m_release.store(true);
    WebRequests::AbortAll();
  }

  // Declared before the server, so it is destroyed after it: the /slow handler reads this flag.
  std::atomic<bool> m_release{false};
  TestHttpServer m_http;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTheWholeBody) {
  auto request = WebRequest::Get(m_http.Url("/hello"));
  request->SetRequestHeader("X-Token", "abc");
  int completions = 0;
  request->AddCompleted([&](AsyncOperation&) { completions++; });
  request->SendWebRequest();
  EXPECT_FALSE(request->isDone());  // only a step completes it
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_FALSE(request->isHttpError());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello abc");
  // Six bytes of "hello " and three of "abc".
  EXPECT_EQ(request->downloadedBytes(), 9u);
  EXPECT_EQ(request->progress(), 1.0f);
  // Header names are matched without regard to case: the server sent "X-Reply". A missing header
  // reads as an empty string, not as an error.
  EXPECT_EQ(request->GetResponseHeader("x-REPLY"), "yes");
  EXPECT_EQ(request->GetResponseHeader("X-Missing"), "");
  EXPECT_EQ(WebRequests::ActiveCount(), 0);
}

TEST_F(WebRequestTest, RedirectsAreFollowed) {
  auto request = WebRequest::Get(m_http.Url("/old"))->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello ");
  EXPECT_EQ(request->GetResponseHeader("Location"), "");  // the final answer's headers only
}

TEST_F(WebRequestTest, FormPostEncodesItsFields) {
  // The values hold characters that have a meaning in a form body: a bare '&' or '=' would split a
  // field, and a bare '+' would decode to a space. The second also holds a two-byte UTF-8
  // character.
  auto request =
      WebRequest::PostForm(m_http.Url("/form"), {{"a", "x y&z=1"}, {"b", "\xC3\xA9/+"}});
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_EQ(request->text(), "application/x-www-form-urlencoded|x y&z=1|\xC3\xA9/+");
}

TEST_F(WebRequestTest, RawPostSendsItsBytesAndHeaders) {
  // The length is given because the body contains a zero byte: seven characters of JSON, the zero
  // and 0xFF make 9. Without it the string would stop at 7.
  const std::string body("{\"k\":1}\0\xFF", 9);
  auto request = WebRequest::PostRaw(m_http.Url("/raw"), body, "application/json");
  request->SetRequestHeader("X-Key", "k1");
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_EQ(request->text(), "application/json|k1|" + body);
}

TEST_F(WebRequestTest, StreamingHandlerGetsTheLengthFirstThenEveryByte) {
  auto request = WebRequest::Get(m_http.Url("/big"));
  auto handler = std::make_unique<RecordingHandler>();
  // Taken before the move, as the request owns the handler afterwards. The pointer stays good
  // after completion because the request keeps its handler until it is disposed or destroyed.
  RecordingHandler* seen = handler.get();
  request->SetDownloadHandler(std::move(handler));
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_EQ(seen->length_calls, 1);
  EXPECT_EQ(seen->length_told, 1u << 20);
  EXPECT_FALSE(seen->data_before_length);
  EXPECT_EQ(seen->received, std::string(1 << 20, 'b'));
  EXPECT_GT(seen->pieces, 1);
  EXPECT_EQ(seen->completed, 1);
  EXPECT_EQ(request->text(), "");  // not a buffer handler
}

TEST_F(WebRequestTest, HandlerRefusingDataAbortsTheRequest) {
  auto request = WebRequest::Get(m_http.Url("/big"));
  auto handler = std::make_unique<RecordingHandler>(1);
  RecordingHandler* seen = handler.get();
  request->SetDownloadHandler(std::move(handler));
  // Being done does not mean success: the refusal ends the transfer, and CompleteContent must not
  // run for a partial body.
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "Request aborted by the download handler");
  EXPECT_EQ(seen->pieces, 1);
  EXPECT_EQ(seen->completed, 0);
}

TEST_F(WebRequestTest, BufferOverItsCapAborts) {
  auto request = WebRequest::Get(m_http.Url("/big"));
  // The cap of 1000 bytes is far below the 1,048,576 that /big sends.
  request->SetDownloadHandler(std::make_unique<DownloadHandlerBuffer>(1000));
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_TRUE(request->isNetworkError());
}

TEST_F(WebRequestTest, ChunkedBodiesArriveWhole) {
  auto request = WebRequest::Get(m_http.Url("/chunked"));
  auto handler = std::make_unique<RecordingHandler>();
  RecordingHandler* seen = handler.get();
  request->SetDownloadHandler(std::move(handler));
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_EQ(seen->received, "one,two,three");
  EXPECT_EQ(seen->length_calls, 0);  // no length announced
  EXPECT_EQ(request->GetResponseHeader("Transfer-Encoding"), "chunked");
}

TEST_F(WebRequestTest, StatusesOf400AndAboveAreHttpErrors) {
  // Covers both sides of the limit. An HTTP error is still a completed exchange, so it counts as
  // failed() but not as a network error.
  for (int status : {200, 201, 401, 404, 500}) {
    SCOPED_TRACE(status);
    auto request = WebRequest::Get(m_http.Url("/status/" + std::to_string(status)));
    ASSERT_TRUE(Finish(request->SendWebRequest()));
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), status);
    EXPECT_EQ(request->isHttpError(), status >= 400);
    EXPECT_EQ(request->failed(), status >= 400);
    if (status >= 400) {
      // Finding the text at position 0 is a prefix test, which leaves the reason phrase after the
      // status free.
      EXPECT_EQ(request->error().rfind("HTTP/1.1 " + std::to_string(status), 0), 0u)
          << request->error();
      EXPECT_EQ(request->text(), "why: " + std::to_string(status));  // the body is kept
    }
  }
}

TEST_F(WebRequestTest, UnreachableOrUnsupportedUrlsAreNetworkErrors) {
  // A port where no listener is expected, a scheme that is not served, and two strings that are
  // not URLs. None of them gets an HTTP answer, so the response code stays 0.
  for (const std::string& url : {std::string("http://127.0.0.1:1/nothing"),
                                std::string("gopher://127.0.0.1/"), std::string("not a url"),
                                std::string("")}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url)->SendWebRequest();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
  }
}

TEST_F(WebRequestTest, AbortAndDisposeCompleteARequestInFlight) {
  auto aborted = WebRequest::Get(m_http.Url("/slow"))->SendWebRequest();
  auto disposed = WebRequest::Get(m_http.Url("/slow"))->SendWebRequest();
  // Starts both transfers. Neither can finish here, because /slow holds its answer until TearDown.
  WebRequests::Step();
  EXPECT_EQ(WebRequests::ActiveCount(), 2);
  aborted->Abort();
  // Abort completes the request on the spot, with no further Step.
  EXPECT_TRUE(aborted->isDone());
  EXPECT_EQ(aborted->error(), "Request aborted");
  EXPECT_TRUE(aborted->isNetworkError());
  disposed->Dispose();
  EXPECT_EQ(disposed->error(), "Request disposed");
  // Disposing also releases the handler, so pointers to it must not be used after this.
  EXPECT_EQ(disposed->downloadHandler(), nullptr);
  EXPECT_EQ(WebRequests::ActiveCount(), 0);
  aborted->Abort();  // again: nothing changes
  EXPECT_EQ(aborted->error(), "Request aborted");
}

TEST_F(WebRequestTest, ServersThatNeverAnswerOrStopHalfWayTimeOut) {
  // The stall limit is process-wide state, not part of one request, so it is kept here to be
  // restored on the last line.
  const std::chrono::milliseconds previous = WebRequests::StallTimeout();
  WebRequests::SetStallTimeout(std::chrono::milliseconds(150));
  testing::SilentServer silent;  // accepts the connect, never answers
  auto never = WebRequest::Get("http://" + silent.Address() + "/x")->SendWebRequest();
  ASSERT_TRUE(Finish(never));
  EXPECT_TRUE(never->isNetworkError());
  // Compared by prefix, since the message goes on with the limit in milliseconds.
  EXPECT_EQ(never->error().rfind("Request stalled", 0), 0u) << never->error();

  // The whole-request bound ends a request on its own, well before any stall.
  WebRequests::SetStallTimeout(std::chrono::seconds(20));
  auto bounded = WebRequest::Get(m_http.Url("/slow"));
  // With 100 ms here against a stall limit of 20 seconds, only the request's own bound can end it
  // this early.
  bounded->SetTimeout(std::chrono::milliseconds(100));
  ASSERT_TRUE(Finish(bounded->SendWebRequest()));
  EXPECT_TRUE(bounded->isNetworkError());
  // Leaves out the first letter to match both "Timed out" and "timed out".
  EXPECT_NE(bounded->error().find("imed out"), std::string::npos) << bounded->error();
  WebRequests::SetStallTimeout(previous);
}

// A handler that aborts its own request from inside the transfer.
class AbortingHandler : public DownloadHandler {
 public:
  // A plain pointer: the request owns this handler, so a shared one would form a cycle that keeps
  // both alive.
  WebRequest* request = nullptr;
  bool ReceiveData(std::span<const std::uint8_t>) override {
    request->Abort();
    // Accepts the data, so the error must come from Abort and not from a refusal.
    return true;
  }
};

// libcurl does not allow a transfer to be removed from inside its own callback, so the abort has
// to wait until control is back in Step.
TEST_F(WebRequestTest, AbortFromInsideATransferCallbackIsFinishedByTheStep) {
  auto request = WebRequest::Get(m_http.Url("/big"));
  auto handler = std::make_unique<AbortingHandler>();
  handler->request = request.get();
  request->SetDownloadHandler(std::move(handler));
  ASSERT_TRUE(Finish(request->SendWebRequest()));
  EXPECT_EQ(request->error(), "Request aborted");
  EXPECT_EQ(WebRequests::ActiveCount(), 0);
}

TEST_F(WebRequestTest, BadHeadersAreRefused) {
  auto request = WebRequest::Get(m_http.Url("/hello"));
  EXPECT_THROW(request->SetRequestHeader("", "v"), std::invalid_argument);
  EXPECT_THROW(request->SetRequestHeader("A:B", "v"), std::invalid_argument);
  // A line break in the value would otherwise start a second header on the wire.
  EXPECT_THROW(request->SetRequestHeader("X-Token", "a\r\nEvil: 1"), std::invalid_argument);
  request->SendWebRequest();
  EXPECT_THROW(request->SetRequestHeader("X-Late", "v"), std::logic_error);
  ASSERT_TRUE(Finish(request));
  // The refused X-Token left no trace: the server saw none.
  EXPECT_EQ(request->text(), "hello ");
}

class Fetcher : public Behaviour {
 public:
  // Takes the URL by value, so the routine's frame owns it after the caller's temporary is gone.
  Routine Fetch(std::string url) {
    auto request = WebRequest::Get(std::move(url))->SendWebRequest();
    co_await request;
    // Copied out, because the request is local to the routine and its text goes with it.
    result = std::string(request->text());
  }
  std::string result;
};

TEST_F(WebRequestTest, ARoutineAwaitsARequestAcrossFrames) {
  ComponentType::Register<Fetcher>("WebRequestFetcher");
  Player player;
  Fetcher* fetcher = GameObject::Create("F")->AddComponent<Fetcher>();
  fetcher->StartCoroutine(fetcher->Fetch(m_http.Url("/hello")));
  // A frame as the program runs it: the requests' step, then the player's frame.
  ASSERT_TRUE(WaitUntil([&] {
    WebRequests::Step();
    player.Step(1.0f / 60);
    // The result doubles as the done flag, which works because this reply is never empty.
    return !fetcher->result.empty();
  }));
  EXPECT_EQ(fetcher->result, "hello ");
}

TEST(WebRequestHttpsTest, PeersAreVerifiedAgainstTheGivenAuthority) {
  TestCertificates certs;
  TestHttpServer https(certs);
  https.server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  https.Start();

  auto trusted = WebRequest::Get(https.Url("/secure"));
  trusted->SetCaFile(certs.caFile());
  ASSERT_TRUE(Finish(trusted->SendWebRequest()));
  EXPECT_FALSE(trusted->isNetworkError()) << trusted->error();
  EXPECT_EQ(trusted->text(), "secret");

  // Sets no authority of its own, so the default ones apply, and they do not know a CA made
  // moments ago.
  auto unknown_ca = WebRequest::Get(https.Url("/secure"))->SendWebRequest();
  ASSERT_TRUE(Finish(unknown_ca));
  EXPECT_TRUE(unknown_ca->isNetworkError());
  EXPECT_NE(unknown_ca->error().find("certificate"), std::string::npos) << unknown_ca->error();
  // No byte of the body may reach the caller from a peer that failed verification.
  EXPECT_EQ(unknown_ca->text(), "");

  // The certificate names 127.0.0.1 only.
  auto wrong_name = WebRequest::Get("https://localhost:" + std::to_string(https.port()) + "/secure");
  // The right authority is given, so the host name is the one thing left to fail on.
  wrong_name->SetCaFile(certs.caFile());
  ASSERT_TRUE(Finish(wrong_name->SendWebRequest()));
  EXPECT_TRUE(wrong_name->isNetworkError());
  EXPECT_NE(wrong_name->error().find("subject name"), std::string::npos) << wrong_name->error();
  EXPECT_EQ(wrong_name->text(), "");
}

TEST(WebRequestFileTest, FileUrlsReadLocalFiles) {
  // Spaces, '%' and '#' are ordinary characters of a file name, not URL syntax.
  const auto path = std::filesystem::temp_directory_path() /
                    ("ferrule web %20 #" + std::to_string(getpid()) + ".txt");
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // request reads them.
  std::ofstream(path, std::ios::binary) << "local bytes";
  auto request = WebRequest::Get("file://" + path.string())->SendWebRequest();
  ASSERT_TRUE(Finish(request));
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_EQ(request->text(), "local bytes");
  // A file has no HTTP status, so 0 goes with success here.
  EXPECT_EQ(request->responseCode(), 0);
  std::filesystem::remove(path);

  auto missing = WebRequest::Get("file://" + path.string())->SendWebRequest();
  ASSERT_TRUE(Finish(missing));
  EXPECT_TRUE(missing->isNetworkError());
}

TEST(WebRequestFileTest, JarLocationsReadThePackagedFolder) {
  using namespace std::string_literals;
  const auto raw = std::filesystem::temp_directory_path() / ("ferrule-jar-" + std::to_string(getpid()));
  std::filesystem::create_directories(raw / "sounds");
  std::ofstream(raw / "sounds" / "a.wav", std::ios::binary) << "packaged bytes";
  Application::Configure({"", raw.string(), ""});

  // An empty mapped value marks a refused location. Mapping works on the text alone:
  // sounds/b/c.wav does not exist. "..." and "..a.wav" are ordinary names, while a ".." segment, a
  // leading slash, a backslash or a zero byte is refused. The s suffix keeps the text after that
  // zero byte.
  const struct {
    std::string url;
    std::string mapped;
    std::string error;  // a part of it
  } cases[] = {
      {"file:///tmp/a.wav", "file:///tmp/a.wav", ""},
      {"http://127.0.0.1:1/a.wav", "http://127.0.0.1:1/a.wav", ""},
      {"jar:file:///x.apk!/assets/a.wav", "file://" + raw.string() + "/a.wav", ""},
      {"jar:file:///x.apk!/assets/sounds/b/c.wav", "file://" + raw.string() + "/sounds/b/c.wav", ""},
      {"jar:file:///x.apk!/assets/.../..a.wav", "file://" + raw.string() + "/.../..a.wav", ""},
      {"jar:file:///x.apk!/lib/a.so", "", "unsupported jar location"},
      {"jar:file:///x.apk!/assets/", "", "must stay inside the assets"},
      {"jar:file:///x.apk!/assets//etc/passwd", "", "must stay inside the assets"},
      {"jar:file:///x.apk!/assets/../secret.wav", "", "must stay inside the assets"},
      {"jar:file:///x.apk!/assets/sounds/../../secret.wav", "", "must stay inside the assets"},
      {"jar:file:///x.apk!/assets/sounds\\a.wav", "", "must stay inside the assets"},
      {"jar:file:///x.apk!/assets/a\0b.wav"s, "", "must stay inside the assets"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    EXPECT_EQ(WebRequest::MapLocation(c.url, error), c.mapped);
    if (c.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }

  // The request maps by itself; a location it cannot map fails at once.
  auto packaged = WebRequest::Get("jar:file:///x.apk!/assets/sounds/a.wav")->SendWebRequest();
  ASSERT_TRUE(Finish(packaged));
  EXPECT_EQ(packaged->text(), "packaged bytes");
  auto refused = WebRequest::Get("jar:file:///x.apk!/assets/../a.wav")->SendWebRequest();
  // Done without any Step: the location is refused on sending and never joins the requests in
  // flight.
  EXPECT_TRUE(refused->isDone());
  EXPECT_TRUE(refused->isNetworkError());
  EXPECT_NE(refused->error().find("must stay inside the assets"), std::string::npos);
  EXPECT_EQ(WebRequests::ActiveCount(), 0);

  // Folders given relative to the working folder (`ferrule run sample`) still make file
  // locations that name a path, not a host.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(raw.parent_path());
  Application::Configure({"", raw.filename().string(), ""});
  // Restored before the request is made, so the relative folder must have been resolved when it
  // was configured.
  std::filesystem::current_path(cwd);
  auto relative = WebRequest::Get("jar:file:///x.apk!/assets/sounds/a.wav")->SendWebRequest();
  ASSERT_TRUE(Finish(relative));
  EXPECT_EQ(relative->text(), "packaged bytes") << relative->error();

  Application::ResetForTests();  // no streaming assets folder
  std::string error;
  EXPECT_EQ(WebRequest::MapLocation("jar:file:///x.apk!/assets/a.wav", error), "");
  EXPECT_NE(error.find("the streaming assets folder is not set"), std::string::npos) << error;
  std::filesystem::remove_all(raw);
}

}  // namespace
}  // namespace engine::net
