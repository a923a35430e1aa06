// An HTTP server for tests on 127.0.0.1 (cpp-httplib), run on a thread of its own.
//
//   engine::net::testing::TestHttpServer http;
//   http.server().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
//     res.set_content("hi", "text/plain");
//   });
//   http.Start();                          // routes first, then Start
//   std::string url = http.Url("/hello");  // "http://127.0.0.1:<port>/hello"
//   TestHttpServer https(certs);           // HTTPS with a TestCertificates' server pair
#pragma once

#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace engine::net::testing {

class TestCertificates;

class TestHttpServer {
 public:
  TestHttpServer();
  // Serves HTTPS with the server certificate and key of certs, which outlive the server.
  explicit TestHttpServer(const TestCertificates& certs);
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;
  // Stops the server and joins its thread.
  ~TestHttpServer();

  // Routes are added here before Start; the server is not safe to change while it runs.
  httplib::Server& server() { return *m_server; }
  // Binds a free port on 127.0.0.1 and serves until destruction; throws when it cannot.
  void Start();

  int port() const { return m_port; }
  std::string Url(const std::string& path) const;

 private:
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  const char* m_scheme = "http";
};

}  // namespace engine::net::testing
