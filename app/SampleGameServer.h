// The sample game server: a frame server on a loopback address for `ferrule demo`, speaking
// the sample scripts' tiny protocol over the game-server frame format.
//
//   ferrule::SampleGameServer server;           // 127.0.0.1, a free port, serving at once
//   server.port();
//   server.logins();                            // players greeted so far
//   server.messages();                          // script messages answered so far
//
// Each client frame of command 1 or 2 carries a head naming the request and a body:
//   "login" <name>  ->  "welcome" "hello <name>"
//   "ping"  <n>     ->  "pong"    <n>
//   "bye"   <any>   ->  a frame of command 3 (the client closes the connection)
// anything else is answered with head "error". Heartbeats (command 4) are ignored.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ferrule {

class SampleGameServer {
 public:
  // Listens on host at a free port; throws std::runtime_error when it cannot.
  explicit SampleGameServer(const std::string& host = "127.0.0.1");
  SampleGameServer(const SampleGameServer&) = delete;
  SampleGameServer& operator=(const SampleGameServer&) = delete;
  // Closes every connection and joins every thread.
  ~SampleGameServer();

  std::uint16_t port() const { return m_port; }
  int logins() const { return m_logins.load(); }
  int messages() const { return m_messages.load(); }
  int farewells() const { return m_farewells.load(); }

 private:
  void AcceptLoop();
  void Serve(int fd);
  // False when the frame could not be sent whole.
  bool SendFrame(int fd, std::uint16_t cmd, const std::string& head, const std::string& body);

  int m_listen_fd = -1;
  std::uint16_t m_port = 0;
  std::atomic<int> m_logins{0};
  std::atomic<int> m_messages{0};
  std::atomic<int> m_farewells{0};
  std::atomic<std::int32_t> m_seqid{0};
  std::thread m_accept_thread;
  std::mutex m_mutex;
  std::vector<int> m_client_fds;
  std::vector<std::thread> m_client_threads;
};

}  // namespace ferrule
