/*
 * Connects a socket on a worker thread and calls the completion there with the result, while Join
 * and the destructor wait for both to end.
 */
#include "engine/net/AsyncConnect.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine::net {

AsyncConnect::AsyncConnect(std::shared_ptr<TcpSocket> socket, const NetAddress& endpoint,
                           std::chrono::milliseconds timeout, Completion completion)
    : m_thread([socket = std::move(socket), endpoint, timeout,
                completion = std::move(completion)] {
        const int error = socket->Connect(endpoint, timeout);
        // Nothing may escape a worker thread: std::terminate would take the program down.
        try {
          if (completion) completion(error);
        } catch (const std::exception& e) {
          Log::Error(std::string("connect completion failed: ") + e.what());
        } catch (...) {
          Log::Error("connect completion failed");
        }
      }) {}

// Destroying a std::thread that is still joinable calls std::terminate, so the worker is joined
// first.
AsyncConnect::~AsyncConnect() { Join(); }

void AsyncConnect::Join() {
  // After the first join the thread is no longer joinable, so a repeated Join does nothing.
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace engine::net
