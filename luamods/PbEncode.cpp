// Encoding Lua tables into Protocol Buffers bytes for the "pb" module.
/*
** What is accepted is what the published module accepts: any value for a bool (Lua
** truth); for integers a number (truncated toward zero and cut to the field's width)
** or a string of decimal or "0x" digits with an optional "#" and sign; for enums a
** number, a value name, or such a string. String fields and map keys take strings
** only. Fields are written in the order the table yields them (field number order
** with "encode_order"); proto3 fields outside a oneof are left out at their zero value
** unless "encode_default_values" is set, and so are the zero keys and values of map
** entries.
*/
#include <cmath>
#include <cstring>

#include <lua.hpp>

#include "luamods/internal/PbModule.h"

namespace engine::lua::pb {


namespace {

[[noreturn]] void ArgError(lua_State* L, const char* text) {
  luaL_argerror(L, 2, text);
  std::abort();  // not reached
}

[[noreturn]] void TypeError(lua_State* L, const char* want, const PbField* f, int idx) {
  ArgError(L, lua_pushfstring(L, "%s expected for field '%s', got %s", want, f->name.c_str(),
                              luaL_typename(L, idx)));
}

void CheckTable(lua_State* L, const PbField* f, int idx) {
  if (!lua_istable(L, idx)) {
    ArgError(L, lua_pushfstring(L, "table expected at field '%s', got %s", f->name.c_str(),
                                luaL_typename(L, idx)));
  }
}

// The two's complement bits of an integer value.
uint64_t CheckInteger(lua_State* L, const PbField* f, int idx) {
  if (lua_type(L, idx) == LUA_TNUMBER) {
    const double d = lua_tonumber(L, idx);
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
      return static_cast<uint64_t>(static_cast<int64_t>(d));
    }
    if (d >= 0 && d < 18446744073709551616.0) return static_cast<uint64_t>(d);
    ArgError(L, lua_pushfstring(L, "number out of range for field '%s'", f->name.c_str()));
  }
  if (lua_type(L, idx) == LUA_TSTRING) {
    size_t len;
    const char* s = lua_tolstring(L, idx, &len);
    uint64_t bits;
    if (ParseInteger(s, len, &bits)) return bits;
    if (lua_isnumber(L, idx)) {  // "1.5", " 12 "
      lua_pushnumber(L, lua_tonumber(L, idx));
      const uint64_t v = CheckInteger(L, f, lua_gettop(L));
      lua_pop(L, 1);
      return v;
    }
    ArgError(L, lua_pushfstring(L, "integer format error: '%s'", s));
  }
  TypeError(L, "number", f, idx);
}

int32_t CheckEnum(lua_State* L, const PbField* f, int idx) {
  if (lua_type(L, idx) == LUA_TSTRING) {
    size_t len;
    const char* s = lua_tolstring(L, idx, &len);
    if (f->type != nullptr) {
      if (const PbField* v = f->type->FindName(std::string_view(s, len))) return v->number;
    }
    uint64_t bits;
    if (ParseInteger(s, len, &bits)) return static_cast<int32_t>(bits);
    ArgError(L, lua_pushfstring(L, "can not encode unknown enum '%s' at field '%s'", s, f->name.c_str()));
  }
  if (lua_type(L, idx) != LUA_TNUMBER) TypeError(L, "number/string", f, idx);
  return static_cast<int32_t>(CheckInteger(L, f, idx));
}

// With "enable_enchooks": replaces the value at idx by its type's hook result, on the
// stack top (the caller pops it). Returns the index to encode from.
int ApplyEncodeHook(lua_State* L, const PbType* t, int idx) {
  lua_pushlstring(L, t->name.data(), t->name.size());
  lua_rawget(L, lua_upvalueindex(kEncHooksUp));
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    lua_pushvalue(L, idx);
    return lua_gettop(L);
  }
  lua_pushvalue(L, idx);
  lua_call(L, 1, 1);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushvalue(L, idx);
  }
  return lua_gettop(L);
}

bool EncodeValue(lua_State* L, const PbOptions& o, const PbField* f, uint8_t type, int idx, PbBuffer* b, int depth);

bool IsPackable(uint8_t type) { return WireTypeOf(type) != kBytes && type != kTGroup; }

// Writes tag and value; a zero value is taken back again when `skip_zero`.
void EncodeTagged(lua_State* L, const PbOptions& o, const PbField* f, uint8_t type, int number, int idx,
                  PbBuffer* b, bool skip_zero, int depth) {
  const size_t start = b->size;
  b->AddVarint(static_cast<uint64_t>(static_cast<uint32_t>(number)) << 3 | WireTypeOf(type));
  const bool zero = EncodeValue(L, o, f, type, idx, b, depth);
  if (zero && skip_zero && !o.encode_default_values) b->size = start;
}

void EncodeMap(lua_State* L, const PbOptions& o, const PbField* f, int idx, PbBuffer* b, int depth) {
  CheckTable(L, f, idx);
  const PbField* kf = f->type->FindNumber(1);
  const PbField* vf = f->type->FindNumber(2);
  const int top = lua_gettop(L) + 2;  // the value; its key below
  for (lua_pushnil(L); lua_next(L, idx) != 0; lua_pop(L, 1)) {
    b->AddVarint(static_cast<uint64_t>(static_cast<uint32_t>(f->number)) << 3 | kBytes);
    const size_t body = b->BeginLength();
    if (kf != nullptr) EncodeTagged(L, o, kf, kf->TypeId(), 1, top - 1, b, true, depth);
    if (vf != nullptr) EncodeTagged(L, o, vf, vf->TypeId(), 2, top, b, vf->TypeId() != kTMessage, depth);
    b->EndLength(body);
  }
}

void EncodeRepeated(lua_State* L, const PbOptions& o, const PbField* f, uint8_t type, int idx, PbBuffer* b,
                    int depth) {
  CheckTable(L, f, idx);
  if (f->packed && IsPackable(type)) {
    lua_rawgeti(L, idx, 1);
    const bool empty = lua_isnil(L, -1);
    lua_pop(L, 1);
    if (empty && !o.encode_default_values) return;
    b->AddVarint(static_cast<uint64_t>(static_cast<uint32_t>(f->number)) << 3 | kBytes);
    const size_t body = b->BeginLength();
    const int item = lua_gettop(L) + 1;
    for (int i = 1;; ++i) {
      lua_rawgeti(L, idx, i);
      if (lua_isnil(L, -1)) break;
      EncodeValue(L, o, f, type, item, b, depth);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    b->EndLength(body);
    return;
  }
  const int item = lua_gettop(L) + 1;
  for (int i = 1;; ++i) {
    lua_rawgeti(L, idx, i);
    if (lua_isnil(L, -1)) break;
    EncodeTagged(L, o, f, type, f->number, item, b, false, depth);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void EncodeField(lua_State* L, const PbOptions& o, const PbField* f, int idx, PbBuffer* b, int depth) {
  const uint8_t type = f->TypeId();
  if (type == kTGroup || (type == kTMessage && (f->type == nullptr || !f->type->defined))) return;
  if (f->IsMap()) {
    EncodeMap(L, o, f, idx, b, depth);
  } else if (f->repeated) {
    EncodeRepeated(L, o, f, type, idx, b, depth);
  } else {
    const bool skip_zero = f->owner->is_proto3 && f->oneof == 0 && !f->proto3_optional;
    EncodeTagged(L, o, f, type, f->number, idx, b, skip_zero && type != kTMessage, depth);
  }
}

// Appends one value of field `f` (no tag); true when it is the type's zero value.
bool EncodeValue(lua_State* L, const PbOptions& o, const PbField* f, uint8_t type, int idx, PbBuffer* b, int depth) {
  uint64_t v = 0;
  switch (type) {
    case kTBool:
      v = lua_toboolean(L, idx) ? 1 : 0;
      b->AddVarint(v);
      return v == 0;
    case kTInt32: v = ExpandSign32(static_cast<uint32_t>(CheckInteger(L, f, idx))); b->AddVarint(v); return v == 0;
    case kTUInt32: v = static_cast<uint32_t>(CheckInteger(L, f, idx)); b->AddVarint(v); return v == 0;
    case kTSInt32:
      v = static_cast<uint32_t>(ZigZag(static_cast<int32_t>(CheckInteger(L, f, idx))));
      b->AddVarint(v);
      return v == 0;
    case kTInt64:
    case kTUInt64: v = CheckInteger(L, f, idx); b->AddVarint(v); return v == 0;
    case kTSInt64: v = ZigZag(static_cast<int64_t>(CheckInteger(L, f, idx))); b->AddVarint(v); return v == 0;
    case kTFixed32:
    case kTSFixed32: {
      const uint32_t u = static_cast<uint32_t>(CheckInteger(L, f, idx));
      b->AddFixed32(u);
      return u == 0;
    }
    case kTFixed64:
    case kTSFixed64: v = CheckInteger(L, f, idx); b->AddFixed64(v); return v == 0;
    case kTFloat:
    case kTDouble: {
      if (!lua_isnumber(L, idx)) TypeError(L, "number", f, idx);
      const double d = lua_tonumber(L, idx);
      if (type == kTFloat) {
        const float x = static_cast<float>(d);
        uint32_t u;
        std::memcpy(&u, &x, 4);
        b->AddFixed32(u);
      } else {
        std::memcpy(&v, &d, 8);
        b->AddFixed64(v);
      }
      return d == 0 && !std::signbit(d);
    }
    case kTEnum: {
      int idx_value = idx;
      const bool hooked = o.encode_hooks && f->type != nullptr;
      if (hooked) idx_value = ApplyEncodeHook(L, f->type, idx);
      v = ExpandSign32(static_cast<uint32_t>(CheckEnum(L, f, idx_value)));
      if (hooked) lua_pop(L, 1);
      b->AddVarint(v);
      return v == 0;
    }
    case kTString:
    case kTBytes: {
      if (lua_type(L, idx) != LUA_TSTRING) TypeError(L, "string", f, idx);
      size_t len;
      const char* s = lua_tolstring(L, idx, &len);
      b->AddLengthPrefixed(s, len);
      return len == 0;
    }
    case kTMessage: {
      CheckTable(L, f, idx);
      const size_t body = b->BeginLength();
      EncodeMessage(L, f->type, idx, b, depth + 1);
      b->EndLength(body);
      return false;
    }
    default: return false;
  }
}

}  // namespace

void EncodeMessage(lua_State* L, const PbType* t, int idx, PbBuffer* b, int depth, bool ordered) {
  if (depth > kMaxDepth) luaL_error(L, "message nested too deep (a table that contains itself?)");
  luaL_checkstack(L, 10, "message nested too deep");
  const PbOptions& o = Module(L).options;
  int hooked = 0;
  if (o.encode_hooks) {
    idx = ApplyEncodeHook(L, t, idx);
    hooked = 1;
    if (!lua_istable(L, idx)) {
      luaL_argerror(L, 2, lua_pushfstring(L, "table expected for type '%s', got %s", t->name.c_str() + 1,
                                          luaL_typename(L, idx)));
    }
  }
  if (o.encode_order || ordered) {
    // By index: an encode hook may clear or reload the type meanwhile.
    const int value = lua_gettop(L) + 1;
    for (size_t i = 0; i < t->sorted.size(); ++i) {
      const PbField* f = t->sorted[i];
      lua_pushlstring(L, f->name.data(), f->name.size());
      lua_rawget(L, idx);
      if (!lua_isnil(L, -1)) EncodeField(L, o, f, value, b, depth);
      lua_pop(L, 1);
    }
  } else {
    const int value = lua_gettop(L) + 2;
    for (lua_pushnil(L); lua_next(L, idx) != 0; lua_pop(L, 1)) {
      if (lua_type(L, value - 1) != LUA_TSTRING) continue;
      size_t len;
      const char* key = lua_tolstring(L, value - 1, &len);
      if (const PbField* f = t->FindInterned(key, len)) EncodeField(L, o, f, value, b, depth);
    }
  }
  lua_pop(L, hooked);
}

}  // namespace engine::lua::pb
