// The binding layer's logger: a static library "Logger" in the global module, writing to
// the engine log.
//
//   Logger::Register(L);
//   lua: Logger.Log("a", 1)        -- debug line "a\t1"
//   lua: Logger.LogInfo(...) Logger.LogWarning(...) Logger.LogError(...)
//   lua: Logger.enabled = false    -- debug and info lines dropped; warnings, errors kept
//   lua: Logger.useTraceback = true -- error lines get the script's stack traceback
//   lua: Logger.count              -- lines written so far (read-only)
//   Logger::Info("Register lua type cost time: 0.01");   // from host code
#pragma once

#include <cstdint>
#include <string_view>

struct lua_State;

namespace engine::lua {

class Logger {
 public:
  // Registers the library and resets the switches below: one state's settings never
  // reach the next.
  static void Register(lua_State* L);

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);

  static bool enabled;
  static bool use_traceback;
  static uint32_t count;
};

}  // namespace engine::lua
