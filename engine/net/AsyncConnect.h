// A TCP connect run on a worker thread of its own, whose completion is called there.
//
//   engine::net::AsyncConnect connect(socket, endpoint, engine::net::kConnectTimeout,
//                                     [](int error) { /* on the worker: 0 = connected */ });
//   socket->Shutdown();   // cancels a pending connect: the completion gets ECANCELED
//   connect.Join();       // the completion has returned; the destructor joins too
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/net/NetAddress.h"
#include "engine/net/TcpSocket.h"

namespace engine::net {

class AsyncConnect {
 public:
  // error is 0 when connected, otherwise the errno value of TcpSocket::Connect.
  using Completion = std::function<void(int error)>;

  // Starts the worker at once; it keeps the socket alive until it ends.
  AsyncConnect(std::shared_ptr<TcpSocket> socket, const NetAddress& endpoint,
               std::chrono::milliseconds timeout, Completion completion);
  AsyncConnect(const AsyncConnect&) = delete;
  AsyncConnect& operator=(const AsyncConnect&) = delete;
  ~AsyncConnect();

  // Waits until the worker (and so the completion) has ended. Not from the completion.
  void Join();

 private:
  std::thread m_thread;
};

}  // namespace engine::net
