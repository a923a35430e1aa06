// Waiting in tests for something another thread does, with a generous bound instead of a
// fixed sleep.
//
//   EXPECT_TRUE(engine::net::testing::WaitUntil([&] { return server.ClientCount() == 1; }));
#pragma once

#include <chrono>
#include <thread>

namespace engine::net::testing {

// Polls pred until it holds (true) or bound has passed (false). The bound only limits a
// failing test; a passing one returns as soon as pred holds.
template <class Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return pred();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace engine::net::testing
