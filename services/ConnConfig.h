// Tuning switches of the game-server connection, each with when to change it.
//
//   if (frame_body_length > kMaxFrameBody) refuse();
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// Slots of the send and receive rings. One slot always stays empty, so they hold 255 and
// 511 messages. The scripts' send results (-1 when full) depend on these; change them only
// together with the game's expectations.
inline constexpr int kSendRingSlots = 256;
inline constexpr int kRecvRingSlots = 512;

// How long the send thread waits for a wake-up when its ring is empty before it looks at its
// flags again. A queued message wakes it at once, so this bounds only how late it notices a
// stop; it costs one wake-up per interval while idle.
inline constexpr std::chrono::milliseconds kSendPollInterval{5};

// How long the send thread keeps watching its empty ring after a send before it sleeps.
// Waking a sleeping thread costs tens of microseconds, more than a loopback round trip;
// within this window a following message goes out at once. Lower it to save CPU while the
// game sends sparsely; 0 sleeps at once.
inline constexpr std::chrono::microseconds kSendSpin{200};

// Bytes the receive thread reads at a time; small frames arrive many to a read.
inline constexpr std::size_t kRecvBufferBytes = 64 * 1024;

// Most bytes of frame bodies that may wait in the receive ring. 511 slots of frames up to
// kMaxFrameBody could hold gigabytes while the scripts stall; past this budget the receive
// thread waits as it does for a full ring (a frame larger than the budget still passes
// alone). Raise it when the game's bursts of large frames legitimately exceed it.
inline constexpr std::size_t kRecvByteBudget = 64u * 1024 * 1024;

// How long the receive thread sleeps between tries while the receive ring is full. The
// server is slowed by TCP flow control meanwhile; nothing is dropped.
inline constexpr std::chrono::milliseconds kRecvRingFullPoll{1};

// Largest frame body (1 + head + body bytes) sent or accepted. A header announcing more
// ends the connection instead of allocating what a broken or hostile server asks for.
// Raise it if the game's messages legitimately grow past it; it must stay below 2^31 - 20.
inline constexpr std::int32_t kMaxFrameBody = 16 * 1024 * 1024;

// First size of the send thread's frame buffer; it grows to the largest frame sent.
inline constexpr std::size_t kInitialSendBuffer = 1024;
