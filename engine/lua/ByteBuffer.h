// Bytes that reach the scripts as a Lua string, and a counted reference to such a string.
//
//   ByteBuffer b{std::string("\x01\x02", 2)};
//   Traits<ByteBuffer>::Push(L, b);               // a 2-byte string on the stack
//   ByteBufferRef r = ByteBufferRef::FromStack(L, -1);
//   r.bytes();                                     // "\x01\x02"
#pragma once

#include <string>
#include <string_view>

#include "engine/lua/Reference.h"

namespace engine::lua {

// A byte array passed by value between host and scripts.
struct ByteBuffer {
  std::string bytes;
};

// Keeps a script byte string alive in the registry; bytes() views it without a copy.
class ByteBufferRef : public Reference {
 public:
  ByteBufferRef() = default;
  // Refers to the string at idx; any other value gives an empty reference.
  static ByteBufferRef FromStack(lua_State* L, int idx);
  // The bytes, valid while this reference is alive; empty when dead.
  std::string_view bytes() const;
};

}  // namespace engine::lua
