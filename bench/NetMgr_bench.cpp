// Game-server frames through NetMgr (send ring, send thread, socket, receive thread, receive
// ring) against an echoing loopback server, beside plain blocking sockets moving the same
// frames: throughput for 64-byte and 4 KiB bodies, and the round trip of one frame.
//
// The round trip through NetMgr includes the hand-over to the send thread (woken by the queued
// frame, or still watching its ring after the last send) and from the receive thread; the
// plain socket round trip is the floor of what loopback allows.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "engine/net/NetAddress.h"
#include "engine/net/TcpSocket.h"
#include "engine/net/testing/TestGameServer.h"
#include "engine/net/testing/WaitUntil.h"
#include "services/ConnFrameHead.h"
#include "services/NetBizMsg.h"
#include "services/NetMgr.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::net::NetAddress;
using engine::net::TcpSocket;
using engine::net::testing::TestGameServer;
using engine::net::testing::WaitUntil;

constexpr int kFramesPerIteration = 2000;

Bytes Frame(const Bytes& body) {
  ConnFrameHead h;
  h.cmd = 2;
  h.magic = ConnFrameHead::kMagic;
  h.seqid = 1;
  h.bodylen = static_cast<std::int32_t>(NetBizMsg::ByteSize({}, body));
  Bytes frame(ConnFrameHead::ByteSize + h.bodylen, 0);
  h.Pack(frame);
  NetBizMsg::Pack(frame, ConnFrameHead::ByteSize, {}, body);
  return frame;
}

struct Connected {
  Connected() : server("127.0.0.1", TestGameServer::Mode::kEcho) {
    engine::Log::SetStderrEnabled(false);
    std::atomic<int> done{0};
    mgr.StartConnect("127.0.0.1", server.port(), [&](bool ok) { done.store(ok ? 1 : -1); });
    if (!WaitUntil([&] { return done.load() != 0; }) || done.load() != 1)
      throw std::runtime_error("no connection to the echo server");
  }
  ~Connected() {
    mgr.Disconnect();
    engine::Log::SetStderrEnabled(true);
  }
  TestGameServer server;
  NetMgr mgr;
};

std::shared_ptr<TcpSocket> PlainSocket(const TestGameServer& server) {
  auto socket = TcpSocket::Create(AF_INET);
  if (socket->Connect(NetAddress::ParseLiteral("127.0.0.1")->WithPort(server.port()),
                      std::chrono::seconds(10)) != 0)
    throw std::runtime_error("no connection to the echo server");
  return socket;
}

// Streams frames through NetMgr, keeping its send ring topped up while taking the echoes.
void BM_NetMgrThroughput(benchmark::State& state) {
  Connected c;
  const Bytes body(static_cast<std::size_t>(state.range(0)), 0x5A);
  const std::size_t frame_bytes = ConnFrameHead::ByteSize + 1 + body.size();
  for (auto _ : state) {
    int sent = 0, received = 0;
    std::int32_t cmd = 0;
    Bytes msg;
    while (received < kFramesPerIteration) {
      while (sent < kFramesPerIteration && c.mgr.SendMessage(2, {}, body) == 0) ++sent;
      bool got = false;
      while (c.mgr.RecvMessage(cmd, msg) == 0) {
        ++received;
        got = true;
      }
      if (!got) std::this_thread::yield();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
  state.SetBytesProcessed(state.iterations() * kFramesPerIteration * frame_bytes);
}
BENCHMARK(BM_NetMgrThroughput)->Arg(64)->Arg(4096)->UseRealTime()->Unit(benchmark::kMillisecond);

// The physical limit: one thread writes ready-made frames with blocking sends, the other
// reads the echo back.
void BM_PlainSocketThroughput(benchmark::State& state) {
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kEcho);
  auto socket = PlainSocket(server);
  const Bytes frame = Frame(Bytes(static_cast<std::size_t>(state.range(0)), 0x5A));
  std::vector<std::uint8_t> in(frame.size());
  for (auto _ : state) {
    std::thread writer([&] {
      int error = 0;
      for (int i = 0; i < kFramesPerIteration; ++i) socket->SendAll(frame.data(), frame.size(), &error);
    });
    for (int i = 0; i < kFramesPerIteration; ++i) {
      int error = 0;
      std::size_t got = 0;
      while (got < in.size()) {
        const long n = socket->Recv(in.data() + got, in.size() - got, &error);
        if (n <= 0) throw std::runtime_error("echo server went away");
        got += static_cast<std::size_t>(n);
      }
    }
    writer.join();
  }
  state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
  state.SetBytesProcessed(state.iterations() * kFramesPerIteration * frame.size());
  socket->Shutdown();
}
BENCHMARK(BM_PlainSocketThroughput)->Arg(64)->Arg(4096)->UseRealTime()->Unit(benchmark::kMillisecond);

// One frame out and its echo back, the send thread idle in between.
void BM_NetMgrRoundTrip(benchmark::State& state) {
  Connected c;
  const Bytes body(64, 0x5A);
  std::int32_t cmd = 0;
  Bytes msg;
  for (auto _ : state) {
    c.mgr.SendMessage(2, {}, body);
    while (c.mgr.RecvMessage(cmd, msg) != 0) std::this_thread::yield();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetMgrRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PlainSocketRoundTrip(benchmark::State& state) {
  TestGameServer server("127.0.0.1", TestGameServer::Mode::kEcho);
  auto socket = PlainSocket(server);
  const Bytes frame = Frame(Bytes(64, 0x5A));
  std::vector<std::uint8_t> in(frame.size());
  for (auto _ : state) {
    int error = 0;
    socket->SendAll(frame.data(), frame.size(), &error);
    std::size_t got = 0;
    while (got < in.size()) got += static_cast<std::size_t>(socket->Recv(in.data() + got, in.size() - got, &error));
  }
  state.SetItemsProcessed(state.iterations());
  socket->Shutdown();
}
BENCHMARK(BM_PlainSocketRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
