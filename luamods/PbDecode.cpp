// Decoding Protocol Buffers bytes into Lua tables for the "pb" module, and default values.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <lua.hpp>

#include "luamods/internal/PbModule.h"

namespace engine::lua::pb {

namespace {

// The wire type is the low three bits of a tag, so 6 and 7 can arrive from the input and must not
// index the six names.
const char* WireTypeName(uint32_t wire_type) {
  static const char* const kNames[] = {"varint", "64bit", "bytes", "gstart", "gend", "32bit"};
  return wire_type < 6 ? kNames[wire_type] : "<unknown>";
}

}  // namespace

// The position in the table is the type number, so the order of the names must follow the kT
// constants, with kTSInt64 as the last one.
const char* TypeName(uint8_t type) {
  static const char* const kNames[] = {
      "<unknown>", "double", "float",  "int64", "uint64",  "int32",    "fixed64",  "fixed32", "bool", "string",
      "group",     "message", "bytes", "uint32", "enum",   "sfixed32", "sfixed64", "sint32",  "sint64"};
  return type <= kTSInt64 ? kNames[type] : "<unknown>";
}

// -- Values ---------------------------------------------------------------------

// Why the limits: under the string forms, values that fit 32 bits stay numbers, as
// scripts compare small ids with numbers; in number form every value is a double and a
// uint64 at or above 2^63 reads through its signed bits, as the published module does.
void PushInt64(lua_State* L, uint64_t bits, bool is_unsigned, Int64Mode mode) {
  const int64_t s = static_cast<int64_t>(bits);
  if (mode == Int64Mode::kNumber) {
    lua_pushnumber(L, static_cast<lua_Number>(s));
    return;
  }
  // The signed range runs from -2^31 up to 2^32 - 1, so 4294967295 stays a number while 4294967296
  // becomes "#4294967296".
  const bool small = is_unsigned ? bits <= 0xFFFFFFFFull : (s >= INT32_MIN && s <= 0xFFFFFFFFll);
  if (small) {
    lua_pushnumber(L, is_unsigned ? static_cast<lua_Number>(bits) : static_cast<lua_Number>(s));
    return;
  }
  const bool negative = !is_unsigned && s < 0;
  // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude 2^63 does not
  // fit a signed value.
  uint64_t magnitude = negative ? ~bits + 1 : bits;
  // The text is built from its end backwards. 32 bytes are enough: the longest decimal form takes
  // '#', a sign or a twentieth digit, 19 digits and the closing zero, which is 22.
  char text[32];
  char* p = text + sizeof(text);
  *--p = '\0';
  if (mode == Int64Mode::kString) {
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
  } else {
    // Hex keeps the sign in front of the magnitude instead of showing the two's complement bits,
    // so -2^32 becomes "#-0x100000000".
    do {
      *--p = "0123456789ABCDEF"[magnitude & 15];
      magnitude >>= 4;
    } while (magnitude != 0);
    *--p = 'x';
    *--p = '0';
  }
  if (negative) *--p = '-';
  *--p = '#';
  lua_pushstring(L, p);
}

// Reads the forms that PushInt64 writes, as well as plain decimal and hex, so such a string can be
// turned back into its bits: "#-0x10" gives the 64 bits of -16. On false, *out is left untouched.
bool ParseInteger(const char* s, size_t len, uint64_t* out) {
  const char* e = s + len;
  if (s < e && *s == '#') ++s;
  bool negative = false;
  if (s < e && (*s == '-' || *s == '+')) negative = *s++ == '-';
  unsigned base = 10;
  // At least one character must follow the prefix. A bare "0x" stays in base 10 and is refused at
  // the 'x'.
  if (e - s > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s += 2;
  }
  // Nothing left after '#' and the sign, or empty input, is not a number.
  if (s == e) return false;
  uint64_t v = 0;
  for (; s < e; ++s) {
    unsigned d;
    const char c = *s;
    if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    v = v * base + d;  // wraps past 64 bits, as C's conversions do
  }
  *out = negative ? ~v + 1 : v;
  return true;
}

void PushEnumValue(lua_State* L, const PbOptions& o, const PbType* enum_type, int32_t number) {
  // A number without a name in the schema falls through and is pushed as a number, so values added
  // to an enum later are not lost.
  if (o.enum_as_name && enum_type != nullptr) {
    if (const PbField* v = enum_type->FindNumber(number)) {
      lua_pushlstring(L, v->name.data(), v->name.size());
      return;
    }
  }
  lua_pushnumber(L, number);
}

bool PushWireValue(lua_State* L, const PbOptions& o, uint8_t type, const PbType* enum_type, PbSlice* s) {
  // Pushes exactly one value and returns true, or pushes nothing and returns false when the bytes
  // do not hold a whole value. Messages must be handled by the caller: here they would reach the
  // default case and come out as a raw string.
  uint64_t v = 0;
  uint32_t v32 = 0;
  switch (type) {
    case kTInt32:
    case kTUInt32:
    case kTSInt32:
    case kTBool:
    case kTEnum:
    case kTInt64:
    case kTUInt64:
    case kTSInt64:
      // 32-bit types are read as full 64-bit varints and cut down afterwards, because a negative
      // int32 is sent sign-extended in ten bytes; the low 32 bits of that give -1 again.
      if (!s->ReadVarint(&v)) return false;
      switch (type) {
        case kTInt32: lua_pushnumber(L, static_cast<int32_t>(v)); break;
        case kTUInt32: lua_pushnumber(L, static_cast<uint32_t>(v)); break;
        // The cut to 32 bits comes before the zigzag step, which puts the sign in the lowest bit:
        // 1 is -1, 2 is 1 and 3 is -2.
        case kTSInt32: lua_pushnumber(L, static_cast<int32_t>(UnZigZag(static_cast<uint32_t>(v)))); break;
        case kTBool: lua_pushboolean(L, v != 0); break;
        case kTEnum: PushEnumValue(L, o, enum_type, static_cast<int32_t>(v)); break;
        case kTInt64: PushInt64(L, v, false, o.int64); break;
        case kTUInt64: PushInt64(L, v, true, o.int64); break;
        default: PushInt64(L, static_cast<uint64_t>(UnZigZag(v)), false, o.int64); break;
      }
      return true;
    case kTFixed32:
    case kTSFixed32:
    case kTFloat:
      if (!s->ReadFixed32(&v32)) return false;
      if (type == kTFixed32) {
        lua_pushnumber(L, v32);
      } else if (type == kTSFixed32) {
        lua_pushnumber(L, static_cast<int32_t>(v32));
      } else {
        float f;
        // Copying the bytes reinterprets the bit pattern without breaking C++'s aliasing rules:
        // 0x3FC00000 becomes 1.5.
        std::memcpy(&f, &v32, 4);
        lua_pushnumber(L, f);
      }
      return true;
    case kTFixed64:
    case kTSFixed64:
    case kTDouble:
      if (!s->ReadFixed64(&v)) return false;
      if (type == kTDouble) {
        double d;
        std::memcpy(&d, &v, 8);
        lua_pushnumber(L, d);
      } else {
        PushInt64(L, v, type == kTFixed64, o.int64);
      }
      return true;
    default: {  // string, bytes
      PbSlice piece;
      if (!s->ReadBytes(&piece, &v)) return false;
      // The piece points into the input, and lua_pushlstring copies it by length, so zero bytes
      // survive and the string outlives the input.
      lua_pushlstring(L, piece.p, piece.Left());
      return true;
    }
  }
}

namespace {

// Raises the error for a value that did not read at `s` (the cursor was not moved).
[[noreturn]] void BadValue(lua_State* L, uint8_t type, PbSlice s) {
  uint64_t len = 0;
  const int at = static_cast<int>(s.Pos()) + 1;
  switch (WireTypeOf(type)) {
    case kBytes:
      // Reads the length again to tell two failures apart: a length that is itself cut or
      // malformed, and a good length that asks for more bytes than are left. In the second case
      // the reported offset is that of the data after the length.
      if (!s.ReadVarint(&len)) luaL_error(L, "invalid bytes length: %d (at offset %d)", static_cast<int>(len), at);
      luaL_error(L, "un-finished bytes (len %d at offset %d)", static_cast<int>(len), static_cast<int>(s.Pos()) + 1);
      break;
    case k32Bit: luaL_error(L, "invalid fixed32 value at offset %d", at); break;
    case k64Bit: luaL_error(L, "invalid fixed64 value at offset %d", at); break;
    default: luaL_error(L, "invalid varint value at offset %d", at); break;
  }
  std::abort();  // not reached: luaL_error does not return
}

// Expects `s` just past the tag, so the offset in the message is that of the value's first byte,
// counted from 1. A known field with the wrong wire type raises an error, unlike unknown fields,
// which the decoders skip.
void CheckWireType(lua_State* L, const PbField* f, uint8_t type, uint64_t tag, const PbSlice& s) {
  const uint32_t want = WireTypeOf(type);
  const uint32_t got = static_cast<uint32_t>(tag & 7);
  if (want == got) return;
  luaL_error(L, "type mismatch for %s%sfield '%s' at offset %d, %s expected for type %s, got %s",
             f->packed ? "packed " : "", f->repeated ? "repeated " : "", f->name.c_str(),
             static_cast<int>(s.Pos()) + 1, WireTypeName(want), TypeName(type), WireTypeName(got));
}

// -- Defaults -------------------------------------------------------------------

bool PushDefault(lua_State* L, const PbOptions& o, const PbField* f) {
  // Either pushes one value and returns true or leaves the stack as it was and returns false;
  // FinishDefaults and PushDefaults rely on this to know whether only the field name is left to
  // pop.
  if (f->repeated) return false;
  const uint8_t type = f->TypeId();
  if (type == kTMessage || type == kTGroup) return false;
  // Only proto3 fields without presence have an implied zero. For a oneof member or an optional
  // field, absence carries meaning, so no zero is made up for it.
  const bool zero = f->owner->is_proto3 && f->oneof == 0 && !f->proto3_optional;
  if (f->has_default) {
    const std::string& d = f->default_value;
    uint64_t bits = 0;
    switch (type) {
      case kTString:
      case kTBytes: lua_pushlstring(L, d.data(), d.size()); return true;
      case kTBool: lua_pushboolean(L, d == "true"); return true;
      case kTFloat:
      case kTDouble: {
        const char* s = d.c_str();
        double v = std::strtod(s, nullptr);
        if (d == "inf") v = HUGE_VAL;
        else if (d == "-inf") v = -HUGE_VAL;
        else if (d == "nan") v = NAN;
        lua_pushnumber(L, v);
        return true;
      }
      case kTEnum: {
        // The schema gives an enum default by name, so it is looked up first and then pushed as a
        // name or a number, as the options say.
        const PbField* v = f->type != nullptr ? f->type->FindName(d) : nullptr;
        if (v == nullptr) return false;
        if (o.enum_as_name) lua_pushlstring(L, v->name.data(), v->name.size());
        else lua_pushnumber(L, v->number);
        return true;
      }
      default:
        // Numeric defaults are kept as text. The 64-bit types go on through PushInt64, so a
        // default has the same form as a decoded value.
        if (!ParseInteger(d.data(), d.size(), &bits)) return false;
        if (type == kTInt64 || type == kTSInt64 || type == kTSFixed64) PushInt64(L, bits, false, o.int64);
        else if (type == kTUInt64 || type == kTFixed64) PushInt64(L, bits, true, o.int64);
        else if (type == kTUInt32 || type == kTFixed32) lua_pushnumber(L, static_cast<uint32_t>(bits));
        else lua_pushnumber(L, static_cast<int32_t>(bits));
        return true;
    }
  }
  // A proto2 field without a declared default ends here and stays nil.
  if (!zero) return false;
  switch (type) {
    case kTString:
    case kTBytes: lua_pushliteral(L, ""); return true;
    case kTBool: lua_pushboolean(L, 0); return true;
    case kTEnum: PushEnumValue(L, o, f->type, 0); return true;
    // A plain 0 also suits the 64-bit types, since PushInt64 gives small values as numbers in each
    // mode.
    default: lua_pushnumber(L, 0); return true;
  }
}

// Sets the metatable given to pb.defaults("*map") or ("*array") on the table on top.
void PushEmptyContainer(lua_State* L, const PbField* f, int size_hint = 0) {
  // Maps use the hash part of a Lua table and arrays the array part. The hint only reserves room;
  // a wrong one costs time or memory, not correctness.
  if (f->IsMap()) lua_createtable(L, 0, size_hint);
  else lua_createtable(L, size_hint, 0);
  if (!Module(L).container_metas) return;
  // lua_upvalueindex refers to the C function now running, so this code, like the other lookups
  // here, works only when called from a closure that carries these upvalues in the same slots.
  lua_getfield(L, lua_upvalueindex(kUserDefaultsUp), f->IsMap() ? "*map" : "*array");
  if (lua_istable(L, -1)) lua_setmetatable(L, -2);
  else lua_pop(L, 1);
}

DefaultMode ModeFor(const PbOptions& o, const PbType* t) {
  // An explicit choice of the script wins. In automatic mode proto3 messages get defaults copied
  // in, while proto2 messages keep absent fields nil.
  if (o.defaults != DefaultMode::kAuto) return o.defaults;
  return t->is_proto3 ? DefaultMode::kCopy : DefaultMode::kNone;
}

// Before a message's fields are read: the script's defaults table copied in, or the
// defaults table set as the metatable. Returns whether scalar defaults are still to
// be filled in afterwards.
bool BeginDefaults(lua_State* L, const PbOptions& o, const PbType* t, int target) {
  const DefaultMode mode = ModeFor(o, t);
  if (mode == DefaultMode::kCopy) {
    // Without any table given by the script there is nothing to look up, and the zeros and
    // declared defaults are left to FinishDefaults.
    if (!Module(L).user_defaults) return true;
    lua_pushlstring(L, t->name.data(), t->name.size());
    lua_rawget(L, lua_upvalueindex(kUserDefaultsUp));
    const bool given = lua_istable(L, -1);
    if (given) {
      const int defaults = lua_gettop(L);
      for (lua_pushnil(L); lua_next(L, defaults) != 0;) {
        // lua_next needs the key on top for its next step, while lua_rawset takes both key and
        // value. The key is therefore doubled and one copy moved below the value. The copy is
        // shallow: a table held as a default is the same table in each message.
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, target);
      }
    }
    lua_pop(L, 1);
    // A table from the script replaces the schema's scalar defaults as a whole, so fields it
    // leaves out stay nil.
    return !given;
  }
  if (mode == DefaultMode::kMetatable) {
    PushDefaults(L, t);
    lua_getfield(L, -1, "__index");
    // __index is set only when absent, so one the script chose stays in force. Pointing it at the
    // table itself lets absent fields read their defaults without being stored in the message.
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_pushvalue(L, -1);
      lua_setfield(L, -2, "__index");
    } else {
      lua_pop(L, 1);
    }
    lua_setmetatable(L, target);
  }
  return false;
}

// After the fields are read: what the options give the fields the bytes did not hold.
// `seen` has bit i set for field i (declaration order) when it was read; fields past
// the 64th are looked up in the table.
void FinishDefaults(lua_State* L, const PbOptions& o, const PbType* t, int target, uint64_t seen,
                    bool scalars) {
  const bool arrays = o.decode_default_array || (t->is_proto3 && ModeFor(o, t) == DefaultMode::kCopy);
  // Returns early when no option asks for anything, which saves the walk over the fields.
  if (!scalars && !arrays && !o.decode_default_message) return;
  for (const PbField* f : t->fields) {
    if (f->index < 64 && (seen >> f->index & 1) != 0) continue;
    const uint8_t type = f->TypeId();
    // Three cases: repeated fields and maps follow `arrays`; a message needs its own option, a
    // defined type and no oneof, as an empty table there would look like a chosen member; the rest
    // follow `scalars`.
    if (f->repeated ? !arrays
                    : type == kTMessage ? !o.decode_default_message || f->type == nullptr || !f->type->defined ||
                                              f->oneof != 0
                                        : !scalars) {
      continue;
    }
    lua_pushlstring(L, f->name.data(), f->name.size());
    lua_pushvalue(L, -1);
    lua_rawget(L, target);
    // The table is checked even for fields below 64 that were not seen. It may hold values from
    // the script's defaults, or from an earlier occurrence of a message being merged, whose `seen`
    // bits are gone by now.
    const bool present = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (present) {
      lua_pop(L, 1);
      continue;
    }
    if (f->repeated) {
      PushEmptyContainer(L, f);
    } else if (type == kTMessage) {
      // The nested message stays an empty table without defaults of its own, which also keeps a
      // type that contains itself from recursing forever.
      lua_newtable(L);
    } else if (!PushDefault(L, o, f)) {
      lua_pop(L, 1);
      continue;
    }
    lua_rawset(L, target);
  }
}

// With "enable_hooks", hands the value on top to the type's hook; a result other than
// nil takes its place.
void ApplyHook(lua_State* L, const PbType* t) {
  lua_pushlstring(L, t->name.data(), t->name.size());
  lua_rawget(L, lua_upvalueindex(kHooksUp));
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  // The hook gets a copy of the reference while the value stays below it, so a nil result just
  // uncovers the original. An error in the hook is not caught here and ends the whole decoding.
  lua_pushvalue(L, -2);
  lua_call(L, 1, 1);
  if (lua_isnil(L, -1)) lua_pop(L, 1);
  else lua_replace(L, -2);
}

// -- Fields -----------------------------------------------------------------------

// Pushes the table stored under the field's name, making it when absent.
void PushContainer(lua_State* L, const PbField* f, int target, int size_hint) {
  // Elements of one field may arrive under several tags with other fields in between, so a table
  // already present is reused and extended.
  lua_pushlstring(L, f->name.data(), f->name.size());
  lua_rawget(L, target);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  PushEmptyContainer(L, f, size_hint);
  lua_pushlstring(L, f->name.data(), f->name.size());
  // lua_rawset takes the key and one reference; the second reference stays on the stack for the
  // caller.
  lua_pushvalue(L, -2);
  lua_rawset(L, target);
}

// Pushes a value of field `f`; message values are decoded into a new table.
void PushFieldValue(lua_State* L, const PbOptions& o, const PbField* f, uint8_t type, PbSlice* s, int depth) {
  if (type == kTMessage) {
    PbSlice piece;
    uint64_t len;
    if (!s->ReadBytes(&piece, &len)) BadValue(L, type, *s);
    // The new table is on top when DecodeMessage starts, and its slot is passed as an absolute
    // index. After the call that slot holds the table, or what the type's hook returned instead.
    NewMessageTable(L, f->type);
    DecodeMessage(L, f->type, piece, lua_gettop(L), depth + 1);
    return;
  }
  if (!PushWireValue(L, o, type, f->type, s)) BadValue(L, type, *s);
  if (type == kTEnum && o.hooks && f->type != nullptr) ApplyHook(L, f->type);
}

// The number of values in packed bytes, to size the array they go to.
int PackedCount(uint8_t type, const PbSlice& packed) {
  const size_t len = packed.Left();
  if (len > 4096) return 0;  // not worth counting: the table grows as usual
  switch (WireTypeOf(type)) {
    case k32Bit: return static_cast<int>(len / 4);
    case k64Bit: return static_cast<int>(len / 8);
    default: {
      int n = 0;
      // The last byte of a varint has its top bit clear, so counting such bytes counts the values:
      // 96 01 05 holds two, 150 and 5.
      for (const char* p = packed.p; p < packed.end; ++p) n += (static_cast<uint8_t>(*p) & 0x80) == 0;
      return n;
    }
  }
}

// The zero value of a type, for map entries that leave out their key or value.
void PushZero(lua_State* L, const PbOptions& o, const PbField* f, int depth) {
  // A map entry type without the field gives a null `f`, which is treated as an int32 and so
  // becomes 0.
  const uint8_t type = f != nullptr ? f->TypeId() : static_cast<uint8_t>(kTInt32);
  if (type == kTMessage) {
    NewMessageTable(L, f->type);
    if (f->type != nullptr && f->type->defined) {
      // Decoding no bytes gives the same defaults and hook call as an empty message that was
      // really sent, and the depth limit applies here too.
      DecodeMessage(L, f->type, PbSlice{"", "", ""}, lua_gettop(L), depth + 1);
    }
  } else if (type == kTString || type == kTBytes) {
    lua_pushliteral(L, "");
  } else if (type == kTBool) {
    lua_pushboolean(L, 0);
  } else if (type == kTEnum) {
    PushEnumValue(L, o, f->type, 0);
  } else {
    lua_pushnumber(L, 0);
  }
}

void DecodeMapEntry(lua_State* L, const PbField* f, PbSlice entry, int map, int depth) {
  const PbType* et = f->type;
  // A map is sent as a repeated message whose field 1 is the key and field 2 the value.
  const PbField* parts[2] = {et->FindNumber(1), et->FindNumber(2)};
  const int top = lua_gettop(L);
  lua_pushnil(L);  // top + 1: key
  lua_pushnil(L);  // top + 2: value
  uint64_t tag;
  while (entry.p < entry.end && entry.ReadVarint(&tag)) {
    const uint64_t n = tag >> 3;
    const PbField* ef = n == 1 || n == 2 ? parts[n - 1] : nullptr;
    if (ef == nullptr || ef->TypeId() == kTGroup ||
        (ef->TypeId() == kTMessage && (ef->type == nullptr || !ef->type->defined))) {
      // When the rest of the entry is cut, the loop ends and the entry is still stored with what
      // was read so far.
      if (!entry.Skip(tag)) break;
      continue;
    }
    const uint8_t type = ef->TypeId();
    CheckWireType(L, ef, type, tag, entry);
    PushFieldValue(L, Module(L).options, ef, type, &entry, depth);
    // The field number picks the slot: 1 goes to top + 1 and 2 to top + 2. Key and value may thus
    // come in either order, and a repeated part overwrites the earlier one.
    lua_replace(L, top + static_cast<int>(n));
  }
  const PbOptions& o = Module(L).options;
  for (int i = 0; i < 2; ++i) {
    // No nil may stay in the key slot, since lua_rawset raises an error for a nil key, and a nil
    // value would remove the entry.
    if (!lua_isnil(L, top + 1 + i)) continue;
    PushZero(L, o, parts[i], depth);
    lua_replace(L, top + 1 + i);
  }
  // Takes key and value off the stack. A later entry with the same key replaces the earlier one.
  lua_rawset(L, map);
}

}  // namespace

// -- Messages ----------------------------------------------------------------------

void DecodeMessage(lua_State* L, const PbType* t, PbSlice s, int target, int depth) {
  // Nested messages recurse on the C stack, so input that nests without end has to be stopped.
  // `target` must be an absolute stack index, because the pushes below would shift a relative one.
  if (depth > kMaxDepth) luaL_error(L, "message nested too deep");
  // Lua guarantees a C function only a limited number of stack slots, and each level of nesting
  // keeps some in use, so room is asked for at each level.
  luaL_checkstack(L, 10, "message nested too deep");
  const PbOptions& o = Module(L).options;
  // Runs before the fields are read so that values from the bytes overwrite the copied defaults.
  const bool scalars = BeginDefaults(L, o, t, target);
  uint64_t seen = 0;
  uint64_t tag;
  while (s.p < s.end && s.ReadVarint(&tag)) {
    const uint64_t number = tag >> 3;  // past 32 bits no field has it: skipped
    const PbField* f = number <= INT32_MAX ? t->FindNumber(static_cast<int32_t>(number)) : nullptr;
    const uint8_t type = f != nullptr ? f->TypeId() : 0;
    if (f == nullptr || type == kTGroup ||
        (type == kTMessage && (f->type == nullptr || !f->type->defined))) {
      if (!s.Skip(tag)) break;  // cut bytes: keep what was read
      continue;
    }
    if (f->index < 64) seen |= uint64_t{1} << f->index;
    if (f->IsMap()) {
      CheckWireType(L, f, kTMessage, tag, s);
      PbSlice entry;
      uint64_t len;
      // The map branch checks for a length-delimited value first, so a failure here means bad
      // bytes and not a wrong type.
      if (!s.ReadBytes(&entry, &len)) BadValue(L, kTMessage, s);
      PushContainer(L, f, target, 4);
      DecodeMapEntry(L, f, entry, lua_gettop(L), depth);
      lua_pop(L, 1);
    } else if (f->repeated) {
      // Both packed and single elements are accepted. Strings, bytes and messages are left out,
      // because for them a length-delimited value is one element and not a run of them.
      const bool packed_bytes = (tag & 7) == kBytes && WireTypeOf(type) != kBytes;  // whatever the schema says
      PbSlice packed{s.p, s.p, s.p};
      uint64_t len = 0;
      if (packed_bytes && !s.ReadBytes(&packed, &len)) BadValue(L, kTBytes, s);
      PushContainer(L, f, target, packed_bytes ? PackedCount(type, packed) : 4);
      const int array = lua_gettop(L);
      // Counting from the present length makes a second run append: after three elements the next
      // goes to index 4.
      int n = static_cast<int>(lua_objlen(L, array));
      if (packed_bytes) {
        while (packed.p < packed.end) {
          // A value cut off inside packed bytes raises an error, unlike a cut tag or skipped
          // field, where what was read is kept.
          if (!PushWireValue(L, o, type, f->type, &packed)) BadValue(L, type, packed);
          if (type == kTEnum && o.hooks && f->type != nullptr) ApplyHook(L, f->type);
          lua_rawseti(L, array, ++n);
        }
      } else {
        CheckWireType(L, f, type, tag, s);
        PushFieldValue(L, o, f, type, &s, depth);
        lua_rawseti(L, array, ++n);
      }
      lua_pop(L, 1);
    } else {
      CheckWireType(L, f, type, tag, s);
      // The name stays below the value until the lua_rawset that ends this branch, so whatever is
      // pushed in between must come down to exactly one value.
      lua_pushlstring(L, f->name.data(), f->name.size());
      if (type == kTMessage) {
        // A message given twice merges, as protobuf's parsers do.
        lua_pushvalue(L, -1);
        lua_rawget(L, target);
        PbSlice piece;
        uint64_t len;
        if (!s.ReadBytes(&piece, &len)) BadValue(L, type, s);
        // The earlier table, if there is one, becomes the target again, so fields that only the
        // first occurrence held are kept.
        if (!lua_istable(L, -1)) {
          lua_pop(L, 1);
          NewMessageTable(L, f->type);
        }
        DecodeMessage(L, f->type, piece, lua_gettop(L), depth + 1);
      } else {
        PushFieldValue(L, o, f, type, &s, depth);
      }
      lua_rawset(L, target);
      // `oneof` counts from 1, with 0 for none, hence the - 1. The oneof's own name is stored as a
      // key whose value is the name of the member read, for example choice = "number". Proto3
      // optional fields are left out, as protobuf wraps each in a oneof made up for it.
      if (f->oneof != 0 && !f->proto3_optional) {
        const std::string& oneof = t->oneofs[f->oneof - 1];
        lua_pushlstring(L, oneof.data(), oneof.size());
        lua_pushlstring(L, f->name.data(), f->name.size());
        lua_rawset(L, target);
      }
    }
  }
  FinishDefaults(L, o, t, target, seen, scalars);
  // The hook runs last, so it sees the message with its defaults filled in. Its result goes into
  // the target's slot, from which the caller takes the value.
  if (o.hooks) {
    lua_pushvalue(L, target);
    ApplyHook(L, t);
    lua_replace(L, target);
  }
}

// Leaves exactly one table on the stack, tried in this order: the script's table for the type, the
// one built earlier, a new one. BeginDefaults uses it as a metatable, so messages of one type
// share it.
void PushDefaults(lua_State* L, const PbType* t) {
  lua_pushlstring(L, t->name.data(), t->name.size());
  lua_rawget(L, lua_upvalueindex(kUserDefaultsUp));
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  // The built table is kept under the address of the type, so the entry belongs to this very
  // PbType and not to another one of the same name.
  lua_pushlightuserdata(L, const_cast<PbType*>(t));
  lua_rawget(L, lua_upvalueindex(kDefaultsUp));
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  const PbOptions& o = Module(L).options;
  for (const PbField* f : t->fields) {
    lua_pushlstring(L, f->name.data(), f->name.size());
    // Fields without a default, such as repeated ones and messages, get no entry and read as nil
    // through the metatable. The values have the form the options gave when the table was built.
    if (PushDefault(L, o, f)) lua_rawset(L, -3);
    else lua_pop(L, 1);
  }
  lua_pushlightuserdata(L, const_cast<PbType*>(t));
  lua_pushvalue(L, -2);
  lua_rawset(L, lua_upvalueindex(kDefaultsUp));
}

}  // namespace engine::lua::pb
