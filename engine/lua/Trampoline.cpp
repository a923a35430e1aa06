// The exception boundary between host code and Lua: the cold half, turning the exception
// being handled into the script error's text.
#include "engine/lua/Trampoline.h"

#include <cxxabi.h>

#include <exception>
#include <string>

#include "engine/lua/Messages.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua::detail {

bool PushCurrentError(lua_State* L, const char* function) {
  if (abi::__cxa_current_exception_type() == nullptr) return false;
  std::string text;
  // Rethrown here only to sort it by type; the caller's catch block still holds it.
  try {
    throw;
  } catch (const ArgumentError& e) {
    text = Format(kBadArgument, {std::to_string(e.position()), function != nullptr ? function : "?",
                                 e.expected(), e.got()});
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
    text = kUnknownHostError;
  }
  luaL_where(L, 1);
  lua_pushlstring(L, text.data(), text.size());
  lua_concat(L, 2);
  return true;
}

}  // namespace engine::lua::detail
