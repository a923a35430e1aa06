// The error type of the protobuf modules and the one place where it becomes a Lua error.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   static int Lfoo(lua_State* L) {
//     return Guarded(L, [&] { ...; throw ProtoError("integer expected, got string"); });
//   }
//   // the script sees "file:line: integer expected, got string"
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <lua.hpp>

namespace engine::lua::proto {

// A bad value or bad bytes, with the path of the field it was found in. The path grows
// from the innermost field outwards as the error leaves nested messages.
class ProtoError : public std::exception {
 public:
  explicit ProtoError(std::string detail) : m_detail(std::move(detail)) { Rebuild(); }

  void AddField(std::string_view name) {
    m_path = m_path.empty() || m_path.front() == '[' ? std::string(name) + m_path
                                                     : std::string(name) + "." + m_path;
    Rebuild();
  }
  void AddIndex(size_t index) {
    // Built up by appends: GCC 12 misreads `"[" + std::to_string(...)` as an overlapping copy.
    std::string prefix(1, '[');
    prefix += std::to_string(index);
    prefix += ']';
    if (!m_path.empty() && m_path.front() != '[') prefix += '.';
    m_path = prefix + m_path;
    Rebuild();
  }

  const char* what() const noexcept override { return m_message.c_str(); }

 private:
  void Rebuild() { m_message = m_path.empty() ? m_detail : "field '" + m_path + "': " + m_detail; }

  std::string m_detail;
  std::string m_path;
  std::string m_message;
};

// Runs `body` (which returns the number of results) and turns a C++ exception into a
// Lua error carrying its text. Why here: a Lua error must not jump over C++ frames that
// own destructors, so the message is copied to the Lua stack inside the catch block and
// the error is raised only after every C++ object of the body is gone. The body itself
// must not let Lua errors escape while it owns such objects: it checks its arguments
// first and uses only raw table access, which cannot raise except for lack of memory.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    luaL_where(L, 1);
    lua_pushstring(L, e.what());
  }
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace engine::lua::proto
