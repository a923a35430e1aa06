// The "pb" submodules that work on the wire format itself: pb.buffer, pb.slice,
// pb.conv, pb.io and pb.unsafe, and the pack formats they share.
/*
** Formats (buffer:pack, slice:unpack): v varint, d fixed32, q fixed64, s length-
** delimited bytes, c raw bytes (unpack takes a count argument), b bool, f float,
** F double, i int32, j sint32, u uint32, x fixed32, y sfixed32, I int64, J sint64,
** U uint64, X fixed64, Y sfixed64. pack also knows "(" ... ")" (the values between
** become one length-delimited value) and "#" (inserts the length of the bytes from
** the offset argument on); unpack knows "@" (push the position), "*" (go to the
** position argument) and "+" (move by the argument). Positions are 1-based.
*/
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "luamods/internal/PbModule.h"

namespace engine::lua::pb {

namespace {

// A slice keeps its own copy of the bytes and a stack of views entered.
constexpr int kMaxLevels = 64;

struct SliceBox {
  char* data;
  size_t size;
  PbSlice view;
  int levels;
  PbSlice saved[kMaxLevels];
};

SliceBox* ToSlice(lua_State* L, int idx) {
  return static_cast<SliceBox*>(luaL_testudata(L, idx, kSliceMeta));
}

SliceBox* CheckSlice(lua_State* L, int idx) { return static_cast<SliceBox*>(luaL_checkudata(L, idx, kSliceMeta)); }
PbBuffer* CheckBuffer(lua_State* L, int idx) { return static_cast<PbBuffer*>(luaL_checkudata(L, idx, kBufferMeta)); }

uint64_t ArgInteger(lua_State* L, int arg) {
  if (lua_type(L, arg) == LUA_TSTRING) {
    size_t len;
    const char* s = lua_tolstring(L, arg, &len);
    uint64_t bits;
    if (ParseInteger(s, len, &bits)) return bits;
  }
  const lua_Number d = luaL_checknumber(L, arg);
  if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<uint64_t>(static_cast<int64_t>(d));
  if (d >= 0 && d < 18446744073709551616.0) return static_cast<uint64_t>(d);
  luaL_argerror(L, arg, "number out of range");
  return 0;
}

// -- pack / unpack formats -----------------------------------------------------------

}  // namespace

int PackFormat(lua_State* L, PbBuffer* b, const char* fmt, int arg) {
  size_t open[kMaxLevels];
  int depth = 0;
  for (; *fmt != '\0'; ++fmt) {
    const char c = *fmt;
    uint64_t v;
    switch (c) {
      case ' ': continue;
      case '(':
        if (depth == kMaxLevels) luaL_error(L, "format nested too deep");
        open[depth++] = b->BeginLength();
        continue;
      case ')':
        if (depth == 0) luaL_error(L, "unbalanced ')' in format");
        b->EndLength(open[--depth]);
        continue;
      case '#': {
        const lua_Number at = luaL_checknumber(L, arg++);
        if (at < 1 || at > static_cast<lua_Number>(b->size) + 1) luaL_argerror(L, arg - 1, "offset out of range");
        const size_t start = static_cast<size_t>(at) - 1;
        const size_t len = b->size - start;
        PbBuffer prefix;
        prefix.AddVarint(len);
        b->Grow(prefix.size);
        std::memmove(b->data + start + prefix.size, b->data + start, len);
        std::memcpy(b->data + start, prefix.data, prefix.size);
        b->size += prefix.size;
        prefix.Release();
        continue;
      }
      case 's':
      case 'c': {
        size_t len;
        const char* s = luaL_checklstring(L, arg++, &len);
        if (c == 's') b->AddLengthPrefixed(s, len);
        else b->AddBytes(s, len);
        continue;
      }
      case 'b': b->AddVarint(lua_toboolean(L, arg++) ? 1 : 0); continue;
      case 'f': {
        const float f = static_cast<float>(luaL_checknumber(L, arg++));
        uint32_t u;
        std::memcpy(&u, &f, 4);
        b->AddFixed32(u);
        continue;
      }
      case 'F': {
        const double d = luaL_checknumber(L, arg++);
        std::memcpy(&v, &d, 8);
        b->AddFixed64(v);
        continue;
      }
      default: break;
    }
    v = ArgInteger(L, arg++);
    switch (c) {
      case 'v': case 'I': case 'U': b->AddVarint(v); break;
      case 'i': b->AddVarint(ExpandSign32(static_cast<uint32_t>(v))); break;
      case 'u': b->AddVarint(static_cast<uint32_t>(v)); break;
      case 'j': b->AddVarint(static_cast<uint32_t>(ZigZag(static_cast<int32_t>(v)))); break;
      case 'J': b->AddVarint(ZigZag(static_cast<int64_t>(v))); break;
      case 'd': case 'x': case 'y': b->AddFixed32(static_cast<uint32_t>(v)); break;
      case 'q': case 'X': case 'Y': b->AddFixed64(v); break;
      default: luaL_error(L, "invalid formater: '%c'", c);
    }
  }
  if (depth != 0) luaL_error(L, "unbalanced '(' in format");
  return arg;
}

// Pushes the values read; stops with a nil at the first one that does not read.
int UnpackFormat(lua_State* L, PbSlice* s, const char* fmt, int arg) {
  const PbOptions& o = Module(L).options;
  int pushed = 0;
  for (; *fmt != '\0'; ++fmt) {
    luaL_checkstack(L, 2, "too many values");
    const char c = *fmt;
    bool ok = true;
    uint64_t v = 0;
    uint32_t v32 = 0;
    switch (c) {
      case ' ': continue;
      case '@': lua_pushnumber(L, static_cast<lua_Number>(s->p - s->start) + 1); ++pushed; continue;
      case '*':
      case '+': {
        const lua_Number n = luaL_checknumber(L, arg++);
        const lua_Number pos = c == '*' ? n - 1 : static_cast<lua_Number>(s->p - s->start) + n;
        if (pos < 0 || pos > static_cast<lua_Number>(s->end - s->start)) luaL_argerror(L, arg - 1, "position out of range");
        s->p = s->start + static_cast<size_t>(pos);
        continue;
      }
      case 'c': {
        const lua_Number n = luaL_checknumber(L, arg++);
        ok = n >= 0 && n <= static_cast<lua_Number>(s->Left());
        if (ok) {
          lua_pushlstring(L, s->p, static_cast<size_t>(n));
          s->p += static_cast<size_t>(n);
        }
        break;
      }
      case 'v': ok = s->ReadVarint(&v); if (ok) PushInt64(L, v, false, o.int64); break;
      case 'd': ok = s->ReadFixed32(&v32); if (ok) lua_pushnumber(L, v32); break;
      case 'q': ok = s->ReadFixed64(&v); if (ok) PushInt64(L, v, false, o.int64); break;
      case 's': ok = PushWireValue(L, o, kTBytes, nullptr, s); break;
      case 'b': ok = PushWireValue(L, o, kTBool, nullptr, s); break;
      case 'f': ok = PushWireValue(L, o, kTFloat, nullptr, s); break;
      case 'F': ok = PushWireValue(L, o, kTDouble, nullptr, s); break;
      case 'i': ok = PushWireValue(L, o, kTInt32, nullptr, s); break;
      case 'j': ok = PushWireValue(L, o, kTSInt32, nullptr, s); break;
      case 'u': ok = PushWireValue(L, o, kTUInt32, nullptr, s); break;
      case 'x': ok = PushWireValue(L, o, kTFixed32, nullptr, s); break;
      case 'y': ok = PushWireValue(L, o, kTSFixed32, nullptr, s); break;
      case 'I': ok = PushWireValue(L, o, kTInt64, nullptr, s); break;
      case 'J': ok = PushWireValue(L, o, kTSInt64, nullptr, s); break;
      case 'U': ok = PushWireValue(L, o, kTUInt64, nullptr, s); break;
      case 'X': ok = PushWireValue(L, o, kTFixed64, nullptr, s); break;
      case 'Y': ok = PushWireValue(L, o, kTSFixed64, nullptr, s); break;
      default: luaL_error(L, "invalid formater: '%c'", c);
    }
    if (!ok) {
      lua_pushnil(L);
      return pushed + 1;
    }
    ++pushed;
  }
  return pushed;
}

int PushHex(lua_State* L, const char* p, size_t n) {
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (i != 0) luaL_addchar(&b, ' ');
    luaL_addchar(&b, "0123456789ABCDEF"[c >> 4]);
    luaL_addchar(&b, "0123456789ABCDEF"[c & 15]);
  }
  luaL_pushresult(&b);
  return 1;
}

PbBuffer* ToBuffer(lua_State* L, int idx) { return static_cast<PbBuffer*>(luaL_testudata(L, idx, kBufferMeta)); }

PbBuffer* NewBuffer(lua_State* L) {
  auto* b = static_cast<PbBuffer*>(lua_newuserdata(L, sizeof(PbBuffer)));
  *b = PbBuffer();
  luaL_getmetatable(L, kBufferMeta);
  lua_setmetatable(L, -2);
  return b;
}

PbSlice CheckData(lua_State* L, int arg) {
  if (lua_type(L, arg) == LUA_TSTRING) {
    size_t len;
    const char* s = lua_tolstring(L, arg, &len);
    return PbSlice{s, s, s + len};
  }
  if (PbBuffer* b = ToBuffer(L, arg)) {
    const char* p = b->data != nullptr ? b->data : "";
    return PbSlice{p, p, p + b->size};
  }
  if (SliceBox* s = ToSlice(L, arg)) return PbSlice{s->view.p, s->view.p, s->view.end};
  luaL_typerror(L, arg, "string");
  return PbSlice{"", "", ""};
}

// The [i, j] range of `whole` by Lua's string.sub rules, from the arguments at `arg`.
PbSlice ArgRange(lua_State* L, PbSlice whole, int arg) {
  const lua_Number len = static_cast<lua_Number>(whole.end - whole.start);
  lua_Number i = luaL_optnumber(L, arg, 1);
  lua_Number j = luaL_optnumber(L, arg + 1, len);
  if (i < 0) i += len + 1;
  if (j < 0) j += len + 1;
  if (i < 1) i = 1;
  if (j > len) j = len;
  if (i > j) return PbSlice{whole.start, whole.start, whole.start};
  const char* p = whole.start + static_cast<size_t>(i) - 1;
  return PbSlice{p, p, whole.start + static_cast<size_t>(j)};
}

namespace {

// -- pb.buffer ------------------------------------------------------------------------

int Buf_new(lua_State* L) {
  const int n = lua_gettop(L);
  PbBuffer* b = NewBuffer(L);
  for (int i = 1; i <= n; ++i) {
    const PbSlice s = CheckData(L, i);
    b->AddBytes(s.p, s.Left());
  }
  return 1;
}

int Buf_delete(lua_State* L) {
  CheckBuffer(L, 1)->Release();
  return 0;
}

int Buf_reset(lua_State* L) {
  PbBuffer* b = CheckBuffer(L, 1);
  b->size = 0;
  for (int i = 2; i <= lua_gettop(L); ++i) {
    const PbSlice s = CheckData(L, i);
    b->AddBytes(s.p, s.Left());
  }
  lua_settop(L, 1);
  return 1;
}

int Buf_len(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(CheckBuffer(L, 1)->size));
  return 1;
}

int Buf_tostring(lua_State* L) {
  lua_pushfstring(L, "pb.Buffer: %p", lua_touserdata(L, 1));
  return 1;
}

int Buf_result(lua_State* L) {
  const PbSlice s = ArgRange(L, CheckData(L, 1), 2);
  lua_pushlstring(L, s.p, s.Left());
  return 1;
}

int Buf_tohex(lua_State* L) {
  const PbSlice s = ArgRange(L, CheckData(L, 1), 2);
  return PushHex(L, s.p, s.Left());
}

int Buf_pack(lua_State* L) {
  PbBuffer* b = CheckBuffer(L, 1);
  PackFormat(L, b, luaL_checkstring(L, 2), 3);
  lua_settop(L, 1);
  return 1;
}

// -- pb.slice -------------------------------------------------------------------------

void ResetSlice(lua_State* L, SliceBox* s, int arg) {
  std::free(s->data);
  s->data = nullptr;
  s->size = 0;
  s->levels = 0;
  s->view = PbSlice{"", "", ""};
  if (lua_isnoneornil(L, arg)) return;
  const PbSlice whole = CheckData(L, arg);
  const PbSlice range = ArgRange(L, whole, arg + 1);
  s->data = static_cast<char*>(std::malloc(range.Left() + 1));
  if (s->data == nullptr) luaL_error(L, "not enough memory");
  std::memcpy(s->data, range.p, range.Left());
  s->size = range.Left();
  s->view = PbSlice{s->data, s->data, s->data + s->size};
}

int Slice_new(lua_State* L) {
  lua_settop(L, 3);
  auto* s = static_cast<SliceBox*>(lua_newuserdata(L, sizeof(SliceBox)));
  s->data = nullptr;
  s->size = 0;
  s->levels = 0;
  s->view = PbSlice{"", "", ""};
  luaL_getmetatable(L, kSliceMeta);
  lua_setmetatable(L, -2);
  ResetSlice(L, s, 1);
  return 1;
}

int Slice_gc(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  std::free(s->data);
  s->data = nullptr;
  s->size = 0;
  s->levels = 0;
  s->view = PbSlice{"", "", ""};
  return 0;
}

int Slice_reset(lua_State* L) {
  ResetSlice(L, CheckSlice(L, 1), 2);
  lua_settop(L, 1);
  return 1;
}

int Slice_len(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(CheckSlice(L, 1)->view.Left()));
  return 1;
}

int Slice_tostring(lua_State* L) {
  lua_pushfstring(L, "pb.Slice: %p", lua_touserdata(L, 1));
  return 1;
}

int Slice_result(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  const PbSlice r = ArgRange(L, PbSlice{s->view.p, s->view.p, s->view.end}, 2);
  lua_pushlstring(L, r.p, r.Left());
  return 1;
}

int Slice_level(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  if (lua_isnoneornil(L, 2)) {
    lua_pushnumber(L, s->levels + 1);
    return 1;
  }
  const int n = static_cast<int>(luaL_checknumber(L, 2));
  if (n < 1 || n > s->levels + 1) return 0;
  const PbSlice& v = n == s->levels + 1 ? s->view : s->saved[n - 1];
  lua_pushnumber(L, static_cast<lua_Number>(v.p - s->data) + 1);
  lua_pushnumber(L, static_cast<lua_Number>(v.start - s->data) + 1);
  lua_pushnumber(L, static_cast<lua_Number>(v.end - s->data));
  return 3;
}

int Slice_enter(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  if (s->levels == kMaxLevels) luaL_error(L, "slice levels nested too deep");
  PbSlice inner;
  if (lua_isnoneornil(L, 2)) {
    uint64_t len;
    PbSlice at = s->view;
    if (!at.ReadBytes(&inner, &len)) {
      return luaL_error(L, "bytes wireformat expected at offset %d", static_cast<int>(s->view.p - s->data) + 1);
    }
    s->saved[s->levels++] = at;  // the outer view continues after the bytes
  } else {
    inner = ArgRange(L, PbSlice{s->view.start, s->view.start, s->view.end}, 2);
    s->saved[s->levels++] = s->view;
  }
  s->view = inner;
  lua_settop(L, 1);
  return 1;
}

int Slice_leave(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  int n = static_cast<int>(luaL_optnumber(L, 2, 1));
  while (n-- > 0 && s->levels > 0) s->view = s->saved[--s->levels];
  lua_settop(L, 1);
  lua_pushnumber(L, s->levels + 1);
  return 2;
}

int Slice_unpack(lua_State* L) {
  SliceBox* s = CheckSlice(L, 1);
  return UnpackFormat(L, &s->view, luaL_checkstring(L, 2), 3);
}

// -- pb.conv --------------------------------------------------------------------------

int Conv_encode_int32(lua_State* L) {
  PushInt64(L, ExpandSign32(static_cast<uint32_t>(ArgInteger(L, 1))), true, Module(L).options.int64);
  return 1;
}
int Conv_decode_int32(lua_State* L) {
  lua_pushnumber(L, static_cast<int32_t>(ArgInteger(L, 1)));
  return 1;
}
int Conv_uint32(lua_State* L) {
  lua_pushnumber(L, static_cast<uint32_t>(ArgInteger(L, 1)));
  return 1;
}
int Conv_encode_sint32(lua_State* L) {
  lua_pushnumber(L, static_cast<uint32_t>(ZigZag(static_cast<int32_t>(ArgInteger(L, 1)))));
  return 1;
}
int Conv_decode_sint32(lua_State* L) {
  lua_pushnumber(L, static_cast<int32_t>(UnZigZag(static_cast<uint32_t>(ArgInteger(L, 1)))));
  return 1;
}
int Conv_encode_sint64(lua_State* L) {
  PushInt64(L, ZigZag(static_cast<int64_t>(ArgInteger(L, 1))), true, Module(L).options.int64);
  return 1;
}
int Conv_decode_sint64(lua_State* L) {
  PushInt64(L, static_cast<uint64_t>(UnZigZag(ArgInteger(L, 1))), false, Module(L).options.int64);
  return 1;
}
int Conv_encode_float(lua_State* L) {
  const float f = static_cast<float>(luaL_checknumber(L, 1));
  uint32_t u;
  std::memcpy(&u, &f, 4);
  lua_pushnumber(L, u);
  return 1;
}
int Conv_decode_float(lua_State* L) {
  const uint32_t u = static_cast<uint32_t>(ArgInteger(L, 1));
  float f;
  std::memcpy(&f, &u, 4);
  lua_pushnumber(L, f);
  return 1;
}
int Conv_encode_double(lua_State* L) {
  const double d = luaL_checknumber(L, 1);
  uint64_t u;
  std::memcpy(&u, &d, 8);
  PushInt64(L, u, true, Module(L).options.int64);
  return 1;
}
int Conv_decode_double(lua_State* L) {
  const uint64_t u = ArgInteger(L, 1);
  double d;
  std::memcpy(&d, &u, 8);
  lua_pushnumber(L, d);
  return 1;
}

// -- pb.io ----------------------------------------------------------------------------

}  // namespace

int FileError(lua_State* L, const char* name) {
  const int err = errno;
  lua_pushnil(L);
  lua_pushfstring(L, "%s: %s", name, std::strerror(err));
  lua_pushnumber(L, err);
  return 3;
}

const char* CheckFileName(lua_State* L, int arg) {
  size_t len;
  const char* name = luaL_checklstring(L, arg, &len);
  // A name cut at a NUL byte would open another file than the one asked for.
  if (std::strlen(name) != len) return nullptr;
  return name;
}

int NulNameError(lua_State* L) {
  lua_pushnil(L);
  lua_pushstring(L, "file name holds a NUL byte");
  lua_pushnumber(L, EINVAL);
  return 3;
}

bool PushFileBytes(lua_State* L, const char* name) {
  FILE* f = name != nullptr ? std::fopen(name, "rb") : stdin;
  if (f == nullptr) return FileError(L, name), false;
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  size_t n;
  do {
    char* p = luaL_prepbuffer(&b);
    n = std::fread(p, 1, LUAL_BUFFERSIZE, f);
    luaL_addsize(&b, n);
  } while (n == LUAL_BUFFERSIZE);
  const bool failed = std::ferror(f) != 0;
  if (f != stdin) std::fclose(f);
  luaL_pushresult(&b);
  if (failed) return FileError(L, name != nullptr ? name : "stdin"), false;
  return true;
}

namespace {

int Io_read(lua_State* L) {
  const char* name = lua_isnoneornil(L, 1) ? nullptr : CheckFileName(L, 1);
  if (name == nullptr && !lua_isnoneornil(L, 1)) return NulNameError(L);
  return PushFileBytes(L, name) ? 1 : 3;
}

int WriteAll(lua_State* L, FILE* f, int first) {
  for (int i = first; i <= lua_gettop(L); ++i) {
    const PbSlice s = CheckData(L, i);
    if (std::fwrite(s.p, 1, s.Left(), f) != s.Left()) return 0;
  }
  return 1;
}

int Io_write(lua_State* L) {
  if (!WriteAll(L, stdout, 1)) return FileError(L, "stdout");
  std::fflush(stdout);
  lua_pushboolean(L, 1);
  return 1;
}

int Io_dump(lua_State* L) {
  const char* name = CheckFileName(L, 1);
  if (name == nullptr) return NulNameError(L);
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return FileError(L, name);
  const int ok = WriteAll(L, f, 2);
  if (std::fclose(f) != 0 || !ok) return FileError(L, name);
  lua_pushboolean(L, 1);
  return 1;
}

// -- pb.unsafe ------------------------------------------------------------------------

// Bytes at a light userdata and a length: the caller vouches for them.
PbSlice CheckPointer(lua_State* L, int arg) {
  luaL_checktype(L, arg, LUA_TLIGHTUSERDATA);
  const lua_Number len = luaL_checknumber(L, arg + 1);
  if (len < 0) luaL_argerror(L, arg + 1, "invalid length");
  const char* p = static_cast<const char*>(lua_touserdata(L, arg));
  return PbSlice{p, p, p + static_cast<size_t>(len)};
}

int Unsafe_decode(lua_State* L) {
  lua_settop(L, 3);
  PbSchema& schema = PushCurrentSchema(L);
  size_t len;
  const char* name = luaL_checklstring(L, 1, &len);
  const PbType* t = schema.Find(std::string_view(name, len));
  if (t == nullptr || t->is_enum) luaL_argerror(L, 1, lua_pushfstring(L, "type '%s' does not exists", name));
  const PbSlice s = CheckPointer(L, 2);
  NewMessageTable(L, t);
  DecodeMessage(L, t, s, lua_gettop(L), 0);
  return 1;
}

int Unsafe_slice(lua_State* L) {
  const PbSlice s = CheckPointer(L, 1);
  lua_settop(L, 0);
  lua_pushlstring(L, s.p, s.Left());
  return Slice_new(L);
}

int Unsafe_touserdata(lua_State* L) {
  const PbSlice s = CheckData(L, 1);
  lua_pushlightuserdata(L, const_cast<char*>(s.p));
  lua_pushnumber(L, static_cast<lua_Number>(s.Left()));
  return 2;
}

// -- Registration ---------------------------------------------------------------------

const luaL_Reg kBufferFunctions[] = {
    {"new", Buf_new},     {"delete", Buf_delete}, {"reset", Buf_reset}, {"len", Buf_len},
    {"result", Buf_result}, {"tohex", Buf_tohex}, {"pack", Buf_pack},   {nullptr, nullptr},
};
const luaL_Reg kBufferMeta_[] = {
    {"__gc", Buf_delete}, {"__len", Buf_len}, {"__tostring", Buf_tostring}, {nullptr, nullptr},
};
const luaL_Reg kSliceFunctions[] = {
    {"new", Slice_new},     {"delete", Slice_gc},   {"reset", Slice_reset}, {"len", Slice_len},
    {"result", Slice_result}, {"level", Slice_level}, {"enter", Slice_enter}, {"leave", Slice_leave},
    {"unpack", Slice_unpack}, {"tohex", Buf_tohex}, {nullptr, nullptr},
};
const luaL_Reg kSliceMeta_[] = {
    {"__gc", Slice_gc}, {"__len", Slice_len}, {"__tostring", Slice_tostring}, {nullptr, nullptr},
};
const luaL_Reg kConvFunctions[] = {
    {"encode_int32", Conv_encode_int32},   {"decode_int32", Conv_decode_int32},
    {"encode_uint32", Conv_uint32},        {"decode_uint32", Conv_uint32},
    {"encode_sint32", Conv_encode_sint32}, {"decode_sint32", Conv_decode_sint32},
    {"encode_sint64", Conv_encode_sint64}, {"decode_sint64", Conv_decode_sint64},
    {"encode_float", Conv_encode_float},   {"decode_float", Conv_decode_float},
    {"encode_double", Conv_encode_double}, {"decode_double", Conv_decode_double},
    {nullptr, nullptr},
};
const luaL_Reg kIoFunctions[] = {
    {"read", Io_read}, {"write", Io_write}, {"dump", Io_dump}, {nullptr, nullptr},
};
const luaL_Reg kUnsafeFunctions[] = {
    {"decode", Unsafe_decode}, {"slice", Unsafe_slice}, {"touserdata", Unsafe_touserdata}, {nullptr, nullptr},
};

// Makes a table of `functions` carrying the module's upvalues (the kUpvalueCount
// values below the top `extra` slots) and stores it as package.loaded[name].
void Register(lua_State* L, const char* name, const luaL_Reg* functions) {
  const int ups = lua_gettop(L) - kUpvalueCount + 1;
  lua_newtable(L);
  for (int i = 0; i < kUpvalueCount; ++i) lua_pushvalue(L, ups + i);
  luaL_openlib(L, nullptr, functions, kUpvalueCount);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
}

void MakeMeta(lua_State* L, const char* meta, const luaL_Reg* methods) {
  // The module table is on top: it serves as the methods table.
  luaL_newmetatable(L, meta);
  luaL_openlib(L, nullptr, methods, 0);
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "__index");
  lua_pop(L, 1);
}

}  // namespace

void OpenSubmodules(lua_State* L) {
  Register(L, "pb.buffer", kBufferFunctions);
  MakeMeta(L, kBufferMeta, kBufferMeta_);
  lua_pop(L, 1);
  Register(L, "pb.slice", kSliceFunctions);
  MakeMeta(L, kSliceMeta, kSliceMeta_);
  lua_pop(L, 1);
  Register(L, "pb.conv", kConvFunctions);
  lua_pop(L, 1);
  Register(L, "pb.io", kIoFunctions);
  lua_pop(L, 1);
  Register(L, "pb.unsafe", kUnsafeFunctions);
  lua_pop(L, 1);
}

}  // namespace engine::lua::pb
