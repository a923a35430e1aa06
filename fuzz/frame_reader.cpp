// The game-server frame reader: the input arrives on the receive thread's socket as a server
// would send it, then the server closes; every frame read is taken off the ring.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/TcpSocket.h"
#include "services/NetThread.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  static_cast<void>(quiet);
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
  auto socket = engine::net::TcpSocket::Adopt(fds[0]);
  {
    // A small budget, so the reader's refusal of frames past it is reached too.
    NetThread worker(socket, 0, 64 * 1024);
    // Never blocked on a full socket: the ring is drained between writes.
    fcntl(fds[1], F_SETFL, O_NONBLOCK);
    for (size_t sent = 0; sent < size && worker.isConnected();) {
      const ssize_t n = write(fds[1], data + sent, size - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      else if (n < 0 && errno != EAGAIN) break;  // the reader gave up on the stream
      while (worker.Recv()) {
      }
    }
    shutdown(fds[1], SHUT_WR);
    while (worker.isConnected() || worker.recvQ().Count() > 0)
      while (worker.Recv()) {
      }
    worker.Stop();
    socket->Shutdown();
    worker.Join();
  }
  close(fds[1]);
  return 0;
}
