// The binding layer's logger: a static library "Logger" in the global module.
#include "engine/lua/Logger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/Module.h"

namespace engine::lua {

bool Logger::enabled = true;
bool Logger::use_traceback = false;
uint32_t Logger::count = 0;

namespace {

// Every argument through tostring, joined by tabs, as print does.
void PushJoined(lua_State* L) {
  const int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, n + 1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (i > 1) luaL_addchar(&b, '\t');
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
}

template <void (*Write)(std::string_view)>
int LogFunction(lua_State* L) {
  PushJoined(L);
  size_t len = 0;
  const char* text = lua_tolstring(L, -1, &len);
  if (Write == &Logger::Error && Logger::use_traceback) {
    luaL_traceback(L, L, text, 1);
    text = lua_tolstring(L, -1, &len);
  }
  Write(std::string_view(text, len));
  return 0;
}

}  // namespace

void Logger::Debug(std::string_view text) {
  if (!enabled) return;
  ++count;
  engine::Log::Debug(text);
}

void Logger::Info(std::string_view text) {
  if (!enabled) return;
  ++count;
  engine::Log::Info(text);
}

void Logger::Warning(std::string_view text) {
  ++count;
  engine::Log::Warning(text);
}

void Logger::Error(std::string_view text) {
  ++count;
  engine::Log::Error(text);
}

void Logger::Register(lua_State* L) {
  // The switches are the scripts' and last as long as their state: each new state starts
  // with them afresh, whatever an earlier state left.
  enabled = true;
  use_traceback = false;
  count = 0;
  Module(L)
      .Library("Logger")
      .Raw("Log", LogFunction<&Logger::Debug>)
      .Raw("LogInfo", LogFunction<&Logger::Info>)
      .Raw("LogWarning", LogFunction<&Logger::Warning>)
      .Raw("LogError", LogFunction<&Logger::Error>)
      .Var("enabled", &Logger::enabled)
      .Var("useTraceback", &Logger::use_traceback)
      .Var("count", static_cast<const uint32_t*>(&Logger::count))
      .End();
}

}  // namespace engine::lua
