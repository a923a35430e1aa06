// Test helpers for the version-server client: a loopback server that records every request
// and serves patch archives in several manners, and a fixture with a fresh persistent folder.
//
//   PatchServer server;
//   server.AddFile("game_12.7z", bytes);
//   server.SetReply("/list", 200, R"({"status":"newest"})");
//   server.Start();
//   server.Url("/honour/game_12.7z");   // honours "Range"; /ignore/ always sends it whole
//   server.Requests();                  // method, path, query, "Range", form fields
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/assets/AssetsTesting.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/net/WebRequests.h"
#include "engine/net/testing/TestHttpServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "scripting/AppAsyncLoader.h"
#include "services/GameVersion.h"
#include "services/GameVersionTesting.h"
#include "services/GlobalData.h"

namespace patch_testing {

inline std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

struct RecordedRequest {
  std::string method;
  std::string path;
  std::multimap<std::string, std::string> params;  // query, or form fields of a POST
  std::vector<std::pair<std::string, std::string>> form;  // a POST's fields in sent order
  std::string range;  // the "Range" header, empty when absent
};

// Files are served below:
//   /honour/<name>   answers a "Range: bytes=N-" with 206 and the rest; N past the end: 416
//   /ignore/<name>   always 200 with the whole file
//   /chunked/<name>  200 with the whole file and no length (chunked)
//   /refuse/<name>   416 for any range starting past 0, else the whole file
//   /cut/<name>      a length of the whole file, but the connection drops after half of it
//   /empty/<name>    200 with an empty body
//   /shifted/<name>  206 for a range, but starting one byte later than asked
//   /bare/<name>     206 and the rest for a range, without a "Content-Range" header
//   /stall/<name>    200 with the whole length, sends half, then holds until ReleaseStall
// Other paths answer what SetReply gave them, to GET and POST alike, or 404.
class PatchServer {
 public:
  PatchServer() {
    m_http.server().Get(R"(/(honour|ignore|chunked|refuse|cut|empty|shifted|stall|bare)/(.+))",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          Record(req);
                          ServeFile(req, res, req.matches[1], req.matches[2]);
                        });
    const auto reply = [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::lock_guard<std::mutex> lock(m_mutex);
      const auto it = m_replies.find(req.path);
      if (it == m_replies.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.first;
      res.set_content(it->second.second, "text/plain");
    };
    m_http.server().Get(R"(/.*)", reply);
    m_http.server().Post(R"(/.*)", reply);
  }

  ~PatchServer() { ReleaseStall(); }

  void Start() { m_http.Start(); }
  void ReleaseStall() { m_stall_released = true; }
  std::string Url(const std::string& path) const { return m_http.Url(path); }
  std::string Address() const { return "127.0.0.1:" + std::to_string(m_http.port()); }

  void AddFile(const std::string& name, std::string bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files[name] = std::move(bytes);
  }
  void SetReply(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = {status, std::move(body)};
  }
  std::vector<RecordedRequest> Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }
  void ClearRequests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
  }

 private:
  void Record(const httplib::Request& req) {
    RecordedRequest recorded{req.method, req.path, {}, {}, req.get_header_value("Range")};
    for (const auto& [key, value] : req.params) recorded.params.emplace(key, value);
    if (req.method == "POST") {
      // The body keeps the order of the fields.
      std::string_view body = req.body;
      while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        const std::size_t eq = pair.find('=');
        recorded.form.emplace_back(httplib::detail::decode_url(std::string(pair.substr(0, eq)), true),
                                   eq == std::string_view::npos
                                       ? std::string()
                                       : httplib::detail::decode_url(std::string(pair.substr(eq + 1)), true));
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
      }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(std::move(recorded));
  }

  void ServeFile(const httplib::Request& req, httplib::Response& res, const std::string& kind,
                 const std::string& name) {
    std::string file;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const auto it = m_files.find(name);
      if (it == m_files.end()) {
        res.status = 404;
        return;
      }
      file = it->second;
    }
    // The server's own range handling is switched off: each route decides for itself.
    const_cast<httplib::Request&>(req).ranges.clear();
    std::size_t start = 0;
    const std::string range = req.get_header_value("Range");
    if (range.rfind("bytes=", 0) == 0) start = std::stoull(range.substr(6));
    const auto whole = [&] {
      res.status = 200;
      res.set_content(file, "application/octet-stream");
    };
    if (kind == "honour" && !range.empty()) {
      if (start >= file.size()) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(file.size()));
        return;
      }
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" +
                                          std::to_string(file.size() - 1) + "/" +
                                          std::to_string(file.size()));
      res.set_content(file.substr(start), "application/octet-stream");
    } else if (kind == "bare" && !range.empty()) {
      res.status = 206;  // the status alone says it continues
      res.set_content(file.substr(start), "application/octet-stream");
    } else if (kind == "refuse" && start > 0) {
      res.status = 416;
    } else if (kind == "chunked") {
      res.status = 200;
      auto shared = std::make_shared<std::string>(std::move(file));
      res.set_chunked_content_provider("application/octet-stream",
                                       [shared](std::size_t offset, httplib::DataSink& sink) {
                                         if (offset < shared->size()) {
                                           const std::size_t n = std::min<std::size_t>(65536, shared->size() - offset);
                                           sink.write(shared->data() + offset, n);
                                         } else {
                                           sink.done();
                                         }
                                         return true;
                                       });
    } else if (kind == "endless") {
      // No length and no end: the archive over and over until the client goes.
      res.status = 200;
      auto shared = std::make_shared<std::string>(std::move(file));
      res.set_chunked_content_provider("application/octet-stream",
                                       [shared](std::size_t, httplib::DataSink& sink) {
                                         return sink.write(shared->data(), shared->size());
                                       });
    } else if (kind == "cut") {
      res.status = 200;
      auto shared = std::make_shared<std::string>(std::move(file));
      res.set_content_provider(shared->size(), "application/octet-stream",
                               [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 const std::size_t half = shared->size() / 2;
                                 if (offset >= half) return false;  // drops the connection
                                 sink.write(shared->data() + offset, std::min(length, half - offset));
                                 return true;
                               });
    } else if (kind == "shifted" && !range.empty()) {
      res.status = 206;
      res.set_header("Content-Range", "bytes " + std::to_string(start + 1) + "-" +
                                          std::to_string(file.size() - 1) + "/" +
                                          std::to_string(file.size()));
      res.set_content(file.substr(start + 1), "application/octet-stream");
    } else if (kind == "stall") {
      res.status = 200;
      auto shared = std::make_shared<std::string>(std::move(file));
      res.set_content_provider(shared->size(), "application/octet-stream",
                               [this, shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 const std::size_t half = shared->size() / 2;
                                 if (offset < half) {
                                   sink.write(shared->data() + offset, std::min(length, half - offset));
                                   return true;
                                 }
                                 engine::net::testing::WaitUntil([this] { return m_stall_released.load(); });
                                 return false;
                               });
    } else if (kind == "empty") {
      res.status = 200;
      res.set_content("", "application/octet-stream");
    } else {
      whole();
    }
  }

  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_files;
  std::map<std::string, std::pair<int, std::string>> m_replies;
  std::vector<RecordedRequest> m_requests;
  std::atomic<bool> m_stall_released{false};
  engine::net::testing::TestHttpServer m_http;  // last: stopped before the rest goes
};

// A fresh player, persistent folder (with its patch folder), version settings pointing at
// the server, and a package version of 100.
class PatchTest : public version_testing::VersionTest {
 protected:
  void SetUp() override {
    VersionTest::SetUp();
    m_server.Start();
    GlobalData& data = GlobalData::Instance();
    data.versionSvrAddrArray = {m_server.Address()};
    data.patchListNewUrlFmt = "http://{0}/list?version={1}&platform={2}&imei={3}";
    data.activationUrlFmt = "http://{0}/activate";
    data.cstateUrlFmt = "http://{0}/cstate";
    m_host = engine::GameObject::Create("Host")->AddComponent<AppAsyncLoader>();
  }
  void TearDown() override {
    engine::net::WebRequests::AbortAll();
    VersionTest::TearDown();
    GlobalData& data = GlobalData::Instance();
    data.versionSvrAddrArray = {};
    data.patchListNewUrlFmt.clear();
    data.activationUrlFmt.clear();
    data.cstateUrlFmt.clear();
    engine::Application::set_platform(engine::RuntimePlatform::Android);
  }

  // Runs the routine on the host to its end, frame by frame.
  void Run(engine::Routine routine) {
    const engine::RoutineHandle handle = m_host->StartCoroutine(std::move(routine));
    ASSERT_TRUE(engine::net::testing::WaitUntil([&] {
      m_player.Step(1.0f / 60);
      return !m_host->IsRoutineRunning(handle);
    }));
  }

  std::string PatchPath(const std::string& name) const { return m_persistent.Path("patches/" + name); }

  engine::Player m_player;
  PatchServer m_server;
  AppAsyncLoader* m_host = nullptr;
};

}  // namespace patch_testing
