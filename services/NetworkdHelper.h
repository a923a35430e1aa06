// The scripts' way to the game-server connection: login, logout, sending, the status.
//
//   NetworkdHelper::StartLogin("127.0.0.1", 9000, on_login);   // 0
//   NetworkdHelper::SendNetData(head, body);                   // 0 queued, -1 not
#pragma once

#include <cstdint>
#include <string>

#include "engine/lua/Lua.h"

class NetworkdHelper {
 public:
  NetworkdHelper() = delete;
  static std::int32_t StartLogin(const std::string& url, std::int32_t port,
                                 engine::lua::FunctionRef function);
  static std::int32_t StartLogout();
  // Command 2.
  static std::int32_t SendNetData(const engine::lua::ByteBuffer& head,
                                  const engine::lua::ByteBuffer& body);
  static std::int32_t SendConndNetData(std::int32_t cmd, const engine::lua::ByteBuffer& head,
                                       const engine::lua::ByteBuffer& body);
  static bool IsConnected();
};
