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

// How long the send thread sleeps when its ring is empty. There is no signalling between
// the threads, so this is the worst added latency of a send; lower it for latency at the
// price of more wake-ups.
inline constexpr std::chrono::milliseconds kSendPollInterval{5};

// How long the receive thread sleeps between tries while the receive ring is full. The
// server is slowed by TCP flow control meanwhile; nothing is dropped.
inline constexpr std::chrono::milliseconds kRecvRingFullPoll{1};

// Largest frame body (1 + head + body bytes) sent or accepted. A header announcing more
// ends the connection instead of allocating what a broken or hostile server asks for.
// Raise it if the game's messages legitimately grow past it; it must stay below 2^31 - 20.
inline constexpr std::int32_t kMaxFrameBody = 16 * 1024 * 1024;

// First size of the send thread's frame buffer; it grows to the largest frame sent.
inline constexpr std::size_t kInitialSendBuffer = 1024;
