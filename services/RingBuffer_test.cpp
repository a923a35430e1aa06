// The single-producer single-consumer ring: capacity, order, and two real threads.
#include "services/RingBuffer.h"

#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/ConnConfig.h"
#include "services/RecvMsg.h"
#include "services/SendMsg.h"

namespace {

// Filling each ring to its limit shows the usable capacity: 255 sends and 511 receives fit, one
// less than the slot counts, because Push refuses when the next tail would meet the head.
TEST(RingBufferTest, HoldsOneLessThanItsSlots) {
  RingBuffer<SendMsg> send_ring(kSendRingSlots);
  for (int i = 0; i < 255; ++i) ASSERT_TRUE(send_ring.Push(SendMsg(i, {}, {}))) << i;
  SendMsg extra(999, {1}, {2});
  // std::move is only a cast here. Push tests for a full ring before it moves from its argument,
  // so extra keeps its bytes.
  EXPECT_FALSE(send_ring.Push(std::move(extra)));
  EXPECT_EQ(extra.head.size(), 1u);  // a refused item is left to the caller
  EXPECT_EQ(send_ring.Count(), 255);

  RingBuffer<RecvMsg> recv_ring(kRecvRingSlots);
  for (int i = 0; i < 511; ++i) ASSERT_TRUE(recv_ring.Push(RecvMsg(i, {})));
  EXPECT_FALSE(recv_ring.Push(RecvMsg(511, {})));
}

TEST(RingBufferTest, PopsInOrderAcrossTheWrap) {
  // Three slots hold two items. The first round pushes 2, each later round tops up the 1 left
  // over, so ten rounds push 11 and pop 10, and the indices wrap several times.
  RingBuffer<int> ring(3);
  EXPECT_FALSE(ring.Pop().has_value());
  int next_in = 0, next_out = 0;
  for (int round = 0; round < 10; ++round) {
    while (ring.Push(next_in)) ++next_in;
    EXPECT_EQ(ring.Count(), 2);
    auto item = ring.Pop();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(*item, next_out++);
  }
  while (auto item = ring.Pop()) EXPECT_EQ(*item, next_out++);
  EXPECT_EQ(next_out, next_in);
}

TEST(RingBufferTest, PopReleasesTheSlot) {
  RingBuffer<std::shared_ptr<int>> ring(2);
  auto item = std::make_shared<int>(1);
  ring.Push(item);
  ring.Pop();
  EXPECT_EQ(item.use_count(), 1);
}

// Under ThreadSanitizer this is the check of the orderings: every item arrives whole, once,
// in order.
TEST(RingBufferTest, TwoThreadsPassEveryItemInOrder) {
  constexpr int kItems = 200000;
  RingBuffer<std::vector<int>> ring(16);
  std::thread producer([&] {
    for (int i = 0; i < kItems; ++i) {
      // Built once, outside the retry loop: a refused Push leaves the vector whole, so the same
      // item is offered again.
      std::vector<int> item{i, -i, i * 2};
      while (!ring.Push(std::move(item))) std::this_thread::yield();
    }
  });
  int expected = 0;
  bool in_order = true;
  while (expected < kItems) {
    auto item = ring.Pop();
    if (!item) {
      std::this_thread::yield();
      continue;
    }
    // Gathered in a flag, because an ASSERT returning early would destroy a joinable std::thread
    // and end the process.
    in_order = in_order && *item == (std::vector<int>{expected, -expected, expected * 2});
    ++expected;
  }
  producer.join();
  EXPECT_TRUE(in_order);
  EXPECT_FALSE(ring.Pop().has_value());
}

}  // namespace
