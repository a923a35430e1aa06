// The scripts' way to the game-server connection: login, logout, sending, the status.
//
//   NetworkdHelper::StartLogin("127.0.0.1", 9000, on_login);   // 0
//   NetworkdHelper::SendNetData(head, body);                   // 0 queued, -1 not
//   NetworkdHelper::GetFileRawData("Data/skill.rbin");         // patched copy first
//   NetworkdHelper::Request4Text({"http://a/n.txt"}, false, on_text);   // a routine
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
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

  // The file's bytes through the installed file reader (the asset layer's
  // ResourceMgr::GetFileRawData); a missing file throws (a script error for the caller).
  static engine::lua::ByteBuffer GetFileRawData(const std::string& path);
  // Starts WWWHelper's plain or compressed fetch on the persistent root object; a start
  // that fails is logged with kExceptionPrefix and nothing else happens.
  static void Request4Text(const std::vector<std::string>& urls, bool compressed,
                           engine::lua::FunctionRef function);
  // Starts the installed update check (the asset layer's UpdateChecker::CheckAsync) on the
  // persistent root object; without one the start is logged with kExceptionPrefix.
  static void CheckIfHasUpdate(engine::lua::FunctionRef function);

  // The asset layer sits above this one; the client's set-up installs its two functions
  // (delivery::InstallServiceHooks). Until then a file is missing and a check cannot start.
  using FileReader = std::optional<std::vector<std::uint8_t>> (*)(const std::string& path);
  using UpdateCheck = engine::Routine (*)(std::function<void(bool hasUpdate)> callback);
  static void SetFileReader(FileReader reader);
  static void SetUpdateCheck(UpdateCheck check);
};
