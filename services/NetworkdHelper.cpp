// The scripts' way to the game-server connection.
#include "services/NetworkdHelper.h"

#include <utility>
#include <vector>

#include "services/NetConnMgr.h"

namespace {
std::vector<std::uint8_t> Bytes(const engine::lua::ByteBuffer& buffer) {
  return std::vector<std::uint8_t>(buffer.bytes.begin(), buffer.bytes.end());
}
}  // namespace

std::int32_t NetworkdHelper::StartLogin(const std::string& url, std::int32_t port,
                                        engine::lua::FunctionRef function) {
  return NetConnMgr::StartLogin(url, port, std::move(function));
}

std::int32_t NetworkdHelper::StartLogout() { return NetConnMgr::StartLogout(); }

std::int32_t NetworkdHelper::SendNetData(const engine::lua::ByteBuffer& head,
                                         const engine::lua::ByteBuffer& body) {
  return NetConnMgr::Send(Bytes(head), Bytes(body));
}

std::int32_t NetworkdHelper::SendConndNetData(std::int32_t cmd,
                                              const engine::lua::ByteBuffer& head,
                                              const engine::lua::ByteBuffer& body) {
  return NetConnMgr::Send(cmd, Bytes(head), Bytes(body));
}

bool NetworkdHelper::IsConnected() { return NetConnMgr::IsConnected(); }
