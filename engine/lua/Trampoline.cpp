// The exception boundary between host code and Lua: the cold half, turning the exception
// being handled into the script error's text.
#include "engine/lua/Trampoline.h"

#include <cxxabi.h>

#include <exception>
#include <string>

#include "engine/lua/Messages.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/State.h"

namespace engine::lua::detail {

bool PushCurrentError(lua_State* L, const char* function) {
  if (abi::__cxa_current_exception_type() == nullptr) return false;
  std::string text;
  // Rethrown here only to sort it by type; the caller's catch block still holds it.
  try {
    throw;
  } catch (const ScriptError& e) {
    // A script's own error coming back through host code (a callback run by a host
    // function): raised again as it was, without a second position or traceback.
    const Reference* raised = e.raised();
    if (raised != nullptr && raised->alive() && raised->anchor()->state == State::From(L) && raised->Push(L)) {
      return true;
    }
    text = e.what();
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
