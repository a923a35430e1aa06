// A fixed ring of slots between exactly one producer thread and one consumer thread,
// without locks.
//
//   RingBuffer<int> ring(4);     // 4 slots: holds at most 3 items
//   ring.Push(7);                // true; false when full (nothing changes)
//   ring.Pop();                  // std::optional<int>{7}; empty optional when empty
#pragma once

#include <atomic>
#include <cassert>
#include <memory>
#include <optional>
#include <utility>

// Memory ordering: each index has one writer. The producer writes a slot, then publishes
// the new tail with a release store; the consumer loads tail with acquire before it reads
// the slot, and publishes the new head with release once it has taken the item; the
// producer loads head with acquire for its full test, so it never reuses a slot that is
// still being read. One slot always stays empty so that full and empty differ.
template <class T>
class RingBuffer {
 public:
  explicit RingBuffer(int size) : m_size(size), m_buff(new std::optional<T>[size]) {
    assert(size >= 2 && "RingBuffer: a ring needs at least 2 slots");
  }
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;

  // Producer only. Stores the item unless the ring is full; on false the item is left as
  // it was, so the caller can try again.
  bool Push(T&& item) {
    const int tail = m_tail.load(std::memory_order_relaxed);
    const int next = (tail + 1) % m_size;
    if (next == m_head.load(std::memory_order_acquire)) return false;
    m_buff[tail].emplace(std::move(item));
    m_tail.store(next, std::memory_order_release);
    return true;
  }
  bool Push(const T& item) {
    T copy(item);
    return Push(std::move(copy));
  }

  // Consumer only. The oldest item, or nothing when the ring is empty.
  std::optional<T> Pop() {
    const int head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire)) return std::nullopt;
    std::optional<T> item(std::move(m_buff[head]));
    m_buff[head].reset();  // the slot's memory goes with the item, not with the next push
    m_head.store((head + 1) % m_size, std::memory_order_release);
    return item;
  }

  int size() const { return m_size; }
  // A snapshot; exact only on the consumer's thread for emptiness and on the producer's
  // for fullness.
  int Count() const {
    const int n = m_tail.load(std::memory_order_acquire) - m_head.load(std::memory_order_acquire);
    return n < 0 ? n + m_size : n;
  }

 private:
  const int m_size;
  std::unique_ptr<std::optional<T>[]> m_buff;
  // Apart, so the two threads do not fight over one cache line.
  alignas(64) std::atomic<int> m_head{0};  // next slot to read; written by the consumer
  alignas(64) std::atomic<int> m_tail{0};  // next slot to write; written by the producer
};
