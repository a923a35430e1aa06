// Tuning switches of the engine's network layer, each with when to change it.
//
//   engine::net::TcpSocket::Connect(endpoint, engine::net::kConnectTimeout, ...);
#pragma once

#include <chrono>
#include <cstddef>

namespace engine::net {

// How long a TCP connect may take before it counts as failed. The platform's own default is
// minutes; a login screen should give up sooner. Raise it for very slow mobile networks.
inline constexpr std::chrono::milliseconds kConnectTimeout{15000};

// How long a web request may go without a byte moving (sent or received) before it fails.
// A server that accepts and never answers, or a transfer that stops half way, would
// otherwise hold its caller for good. The running value is WebRequests::SetStallTimeout's;
// raise this for networks that pause longer than this between bytes.
inline constexpr std::chrono::milliseconds kStallTimeout{20000};

// Most bytes one gzip stream may inflate to. A small compressed body can expand without
// bound (a "zip bomb"); passing the cap counts as a decompression failure. Raise it only
// when a legitimate compressed text grows past it.
inline constexpr std::size_t kGzipOutputCap = 64u * 1024 * 1024;

// Most bytes a web request keeps in memory for a whole-body download. Streaming handlers
// are not capped. Raise it when a whole-body download is legitimately larger.
inline constexpr std::size_t kWebBodyCap = 256u * 1024 * 1024;

}  // namespace engine::net
