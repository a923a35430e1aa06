// A TCP server for tests on a loopback address: records what clients send, echoes it, or
// does not read at all; the test writes raw bytes to a client and closes it at will.
//
//   engine::net::testing::TestGameServer server("127.0.0.1");         // any free port
//   ... connect a client to server.port() ...
//   ASSERT_TRUE(server.WaitForClients(1));
//   server.Send(0, std::string("\x00\x00\x02\x00...", 26));              // raw bytes
//   ASSERT_TRUE(server.WaitForBytes(0, 26));
//   server.Received(0);                                                // bytes so far
//   server.CloseClient(0);                                             // end of stream
// The test game server speaks no frames itself: tests build them byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine::net::testing {

class TestGameServer {
 public:
  enum class Mode {
    kRecord,  // keep every byte a client sends
    kEcho,    // write every byte back to the client that sent it
    kNoRead,  // accept and never read, so a client's sends back up
  };

  // Listens on host ("127.0.0.1" or "::1") at a free port; throws when it cannot.
  explicit TestGameServer(const std::string& host = "127.0.0.1", Mode mode = Mode::kRecord);
  TestGameServer(const TestGameServer&) = delete;
  TestGameServer& operator=(const TestGameServer&) = delete;
  // Closes every connection and joins every thread.
  ~TestGameServer();

  std::uint16_t port() const { return m_port; }
  int ClientCount() const;
  // Waits until at least count clients have connected.
  bool WaitForClients(int count) const;
  // Bytes received so far from client index (in order of connection).
  std::string Received(int index) const;
  bool WaitForBytes(int index, std::size_t count) const;
  // True once client index has closed its side (its stream reached the end).
  bool ClientClosed(int index) const;
  bool WaitForClientClosed(int index) const;

  // Writes bytes to client index in one blocking send; false when that fails.
  bool Send(int index, std::string_view bytes);
  // Shuts client index's connection down both ways (the client reads the end of stream).
  void CloseClient(int index);

 private:
  struct Client;
  void AcceptLoop();
  void ReadLoop(Client* client);

  Mode m_mode;
  int m_listen_fd = -1;
  std::uint16_t m_port = 0;
  std::thread m_accept_thread;
  mutable std::mutex m_mutex;
  std::vector<std::unique_ptr<Client>> m_clients;
};

}  // namespace engine::net::testing
