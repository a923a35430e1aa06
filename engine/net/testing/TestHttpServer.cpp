/*
 * Runs a cpp-httplib server, plain or TLS, on a background thread. Start binds before it launches
 * the thread, so the port is known by then, and returns once the server reports that it is
 * running; Url gives a usable address only after that. The destructor stops the server and then
 * joins the thread.
 */
#include "engine/net/testing/TestHttpServer.h"

#include <stdexcept>

#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/WaitUntil.h"

namespace engine::net::testing {

TestHttpServer::TestHttpServer() : m_server(std::make_unique<httplib::Server>()) {
  // One request per connection: a client's idle keep-alive connection would otherwise hold
  // stop() for the keep-alive time-out.
  m_server->set_keep_alive_max_count(1);
}

TestHttpServer::TestHttpServer(const TestCertificates& certs)
    : m_server(std::make_unique<httplib::SSLServer>(certs.serverCert(), certs.serverKey())),
      m_scheme("https") {
  // An unusable certificate or key is reported here instead of as failed handshakes later.
  if (!m_server->is_valid()) throw std::runtime_error("test https server: bad certificate");
  m_server->set_keep_alive_max_count(1);
}

TestHttpServer::~TestHttpServer() {
  m_server->stop();
  // Not joinable when Start was never called.
  if (m_thread.joinable()) m_thread.join();
}

void TestHttpServer::Start() {
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) throw std::runtime_error("test http server: cannot bind 127.0.0.1");
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  if (!WaitUntil([this] { return m_server->is_running(); }))
    throw std::runtime_error("test http server: did not start");
}

std::string TestHttpServer::Url(const std::string& path) const {
  return std::string(m_scheme) + "://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace engine::net::testing
