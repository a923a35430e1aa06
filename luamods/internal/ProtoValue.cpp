// Conversions between Lua values and the scalar fields of a protobuf message.
#include "luamods/internal/ProtoValue.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/reflection.h>

#include "luamods/internal/ProtoError.h"

namespace engine::lua::proto {

namespace gp = google::protobuf;

namespace {

using FD = gp::FieldDescriptor;

// Bit pattern of a signed or unsigned magnitude that must fit `bits`: signed values
// from -2^(bits-1), unsigned up to 2^bits - 1.
std::optional<uint64_t> FitBits(bool negative, uint64_t magnitude, int bits) {
  const uint64_t max_unsigned = bits == 32 ? 0xFFFFFFFFull : ~0ull;
  // The negative bound is a magnitude, one above the largest positive signed value, so -2147483648
  // itself still fits 32 bits.
  const uint64_t max_negative = bits == 32 ? 0x80000000ull : 0x8000000000000000ull;
  if (negative) {
    if (magnitude > max_negative) return std::nullopt;
    // The result is negated over all 64 bits even when `bits` is 32: magnitude 1 gives
    // 0xFFFFFFFFFFFFFFFF. Callers with a 32-bit field must narrow it. A magnitude of 0 ("-0")
    // comes out as plain 0.
    return ~magnitude + 1;  // two's complement, no signed overflow
  }
  // The field's signedness is not known here, so positive values get the full unsigned range:
  // 4294967295 passes for 32 bits and becomes -1 once stored in an int32 field.
  if (magnitude > max_unsigned) return std::nullopt;
  return magnitude;
}

// "123", "-0x1F", with the "#" already removed. Nothing else, not even blanks.
std::optional<uint64_t> ParseInteger(std::string_view s, int bits) {
  bool negative = false;
  // The sign is taken before the "0x" prefix, so "-0x10" parses and "0x-10" does not.
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  unsigned base = 10;
  // At least one character must follow the prefix. A bare "0x" stays in base 10 and fails at the
  // 'x'.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Catches "" and a lone "-", which would otherwise pass the loop and read as 0.
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : s) {
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return std::nullopt;
    // Tests for overflow before multiplying, because unsigned arithmetic would wrap silently. With
    // value 1844674407370955161 in base 10, digit 5 gives exactly 2^64 - 1 and is accepted, while
    // for digit 6 the quotient is 1844674407370955160 and the number is refused.
    if (value > (~0ull - digit) / base) return std::nullopt;
    value = value * base + digit;
  }
  return FitBits(negative, value, bits);
}

uint64_t IntegerFromNumber(double v, int bits) {
  if (!std::isfinite(v)) throw ProtoError("integer expected, got a non-finite number");
  const double t = std::trunc(v);
  // 2^32 and 2^64 are exact doubles, whereas 2^64 - 1 is not, hence an exclusive upper bound.
  const double limit = bits == 32 ? 4294967296.0 : 18446744073709551616.0;
  std::optional<uint64_t> r;
  if (t < 0) {
    // The range is tested before the cast because converting a double that uint64_t cannot hold is
    // undefined behaviour. For 32 bits the lowest value let through is -2147483648.
    if (t >= -limit / 2) r = FitBits(true, static_cast<uint64_t>(-t), bits);
  } else if (t < limit) {
    r = FitBits(false, static_cast<uint64_t>(t), bits);
  }
  if (!r) throw ProtoError("number out of range for a " + std::to_string(bits) + "-bit integer");
  return *r;
}

}  // namespace

// -- Lua to field values ----------------------------------------------------

std::string LuaTypeName(lua_State* L, int idx) { return lua_typename(L, lua_type(L, idx)); }

// Returns 64 bits whatever the width; a negative value for a 32-bit field has its upper half set
// as well.
uint64_t CheckInteger(lua_State* L, int idx, int bits) {
  switch (lua_type(L, idx)) {
    case LUA_TNUMBER:
      return IntegerFromNumber(lua_tonumber(L, idx), bits);
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      std::string_view text(s, len);
      const bool tagged = !text.empty() && text.front() == '#';
      if (tagged) text.remove_prefix(1);
      // The exact parse goes first, since a detour through a double would turn "9007199254740993"
      // into 9007199254740992. A plain "4294967296" for a 32-bit field fails here, is then read as
      // a Lua number, and so ends in the out-of-range error.
      if (auto v = ParseInteger(text, bits)) return *v;
      // Other numerals ("1e3", " 12") as Lua itself reads them.
      if (!tagged && lua_isnumber(L, idx)) return IntegerFromNumber(lua_tonumber(L, idx), bits);
      // Quotes the original string, "#" included, and cuts it to 40 bytes to keep the message
      // short.
      throw ProtoError("integer expected, got string '" + std::string(s, len < 40 ? len : 40) + "'");
    }
    default:
      throw ProtoError("integer expected, got " + LuaTypeName(L, idx));
  }
}

// Numeric strings count as numbers, so "1e3" gives 1000, but the "#" form is refused because it is
// not a Lua numeral. Unlike the integer path, NaN and infinities pass.
double CheckNumber(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TNUMBER || (lua_type(L, idx) == LUA_TSTRING && lua_isnumber(L, idx))) {
    return lua_tonumber(L, idx);
  }
  throw ProtoError("number expected, got " + LuaTypeName(L, idx));
}

bool CheckBool(lua_State* L, int idx) {
  // The type is tested first because lua_toboolean takes everything except nil and false as true,
  // even 0.
  if (lua_type(L, idx) != LUA_TBOOLEAN) throw ProtoError("boolean expected, got " + LuaTypeName(L, idx));
  return lua_toboolean(L, idx) != 0;
}

std::string CheckString(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    // Built with the length, so embedded zero bytes survive.
    return std::string(s, len);
  }
  if (type == LUA_TNUMBER) {
    lua_pushvalue(L, idx);  // lua_tolstring converts in place: not on a table key
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    // Copied before the pop: once the temporary is off the stack, Lua may collect the string `s`
    // points into.
    std::string out(s, len);
    lua_pop(L, 1);
    return out;
  }
  throw ProtoError("string expected, got " + LuaTypeName(L, idx));
}

int CheckEnum(lua_State* L, int idx, const gp::EnumDescriptor* type) {
  // Strings are looked up as names only, so "1" is an unknown value and not the number 1.
  if (lua_type(L, idx) == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    const gp::EnumValueDescriptor* value = type->FindValueByName(std::string(s, len));
    if (value == nullptr) {
      throw ProtoError("unknown value '" + std::string(s, len) + "' for enum '." + type->full_name() + "'");
    }
    return value->number();
  }
  // Numbers are not checked against the enum's declared values. They follow the 32-bit integer
  // rules: 2.7 gives 2, and 4294967295 gives -1.
  if (lua_type(L, idx) == LUA_TNUMBER) return static_cast<int32_t>(IntegerFromNumber(lua_tonumber(L, idx), 32));
  throw ProtoError("enum name or number expected, got " + LuaTypeName(L, idx));
}

// Each case converts the Lua value before it touches the message, so a ProtoError leaves the field
// as it was.
void StoreScalar(lua_State* L, int idx, gp::Message* msg, const FD* field) {
  const gp::Reflection* r = msg->GetReflection();
  const bool add = field->is_repeated();
  switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32: {
      // Going through uint32_t keeps the low half of the 64-bit result, which drops the extended
      // sign bits of a negative value.
      auto v = static_cast<int32_t>(static_cast<uint32_t>(CheckInteger(L, idx, 32)));
      add ? r->AddInt32(msg, field, v) : r->SetInt32(msg, field, v);
      break;
    }
    case FD::CPPTYPE_UINT32: {
      auto v = static_cast<uint32_t>(CheckInteger(L, idx, 32));
      add ? r->AddUInt32(msg, field, v) : r->SetUInt32(msg, field, v);
      break;
    }
    case FD::CPPTYPE_INT64: {
      auto v = static_cast<int64_t>(CheckInteger(L, idx, 64));
      add ? r->AddInt64(msg, field, v) : r->SetInt64(msg, field, v);
      break;
    }
    case FD::CPPTYPE_UINT64: {
      uint64_t v = CheckInteger(L, idx, 64);
      add ? r->AddUInt64(msg, field, v) : r->SetUInt64(msg, field, v);
      break;
    }
    case FD::CPPTYPE_DOUBLE: {
      double v = CheckNumber(L, idx);
      add ? r->AddDouble(msg, field, v) : r->SetDouble(msg, field, v);
      break;
    }
    case FD::CPPTYPE_FLOAT: {
      auto v = static_cast<float>(CheckNumber(L, idx));
      add ? r->AddFloat(msg, field, v) : r->SetFloat(msg, field, v);
      break;
    }
    case FD::CPPTYPE_BOOL: {
      bool v = CheckBool(L, idx);
      add ? r->AddBool(msg, field, v) : r->SetBool(msg, field, v);
      break;
    }
    // Covers both `string` and `bytes` fields, which share this C++ type.
    case FD::CPPTYPE_STRING: {
      std::string v = CheckString(L, idx);
      add ? r->AddString(msg, field, std::move(v)) : r->SetString(msg, field, std::move(v));
      break;
    }
    case FD::CPPTYPE_ENUM: {
      int v = CheckEnum(L, idx, field->enum_type());
      add ? r->AddEnumValue(msg, field, v) : r->SetEnumValue(msg, field, v);
      break;
    }
    // Callers must handle message fields themselves before coming here.
    case FD::CPPTYPE_MESSAGE:
      throw ProtoError("message field stored as a scalar");
  }
}

// -- Field values to Lua ----------------------------------------------------

void PushInt64(lua_State* L, int64_t value, Int64Mode mode) {
  // The window joins the signed and unsigned 32-bit ranges, so -2147483648 to 4294967295 are plain
  // numbers in every mode.
  if (mode == Int64Mode::kNumber || (value >= INT32_MIN && value <= int64_t{UINT32_MAX})) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return;
  }
  char text[32];
  // Negates in unsigned arithmetic because -INT64_MIN would overflow; that value yields
  // 9223372036854775808.
  const uint64_t magnitude = value < 0 ? ~static_cast<uint64_t>(value) + 1 : static_cast<uint64_t>(value);
  if (mode == Int64Mode::kString) {
    std::snprintf(text, sizeof text, "#%s%" PRIu64, value < 0 ? "-" : "", magnitude);
  } else {
    // The sign stands before "0x", the order ParseInteger expects: -4294967296 becomes
    // "#-0x100000000".
    std::snprintf(text, sizeof text, "#%s0x%" PRIx64, value < 0 ? "-" : "", magnitude);
  }
  lua_pushstring(L, text);
}

void PushUInt64(lua_State* L, uint64_t value, Int64Mode mode) {
  if (mode == Int64Mode::kNumber || value <= UINT32_MAX) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
    return;
  }
  char text[32];
  // The first value to become text is 4294967296, as "#4294967296" or "#0x100000000".
  std::snprintf(text, sizeof text, mode == Int64Mode::kString ? "#%" PRIu64 : "#0x%" PRIx64, value);
  lua_pushstring(L, text);
}

void PushEnum(lua_State* L, const gp::EnumDescriptor* type, int number, const ValueOptions& options) {
  if (options.enum_as_name) {
    // A number without a name falls through and is pushed as a number, which CheckEnum accepts
    // again on the way back.
    if (const gp::EnumValueDescriptor* value = type->FindValueByNumber(number)) {
      lua_pushlstring(L, value->name().data(), value->name().size());
      return;
    }
  }
  lua_pushnumber(L, number);
}

// Pushes exactly one value in every case. An unset singular field yields its default, so callers
// who care about presence must test it themselves.
void PushScalar(lua_State* L, const gp::Message& msg, const FD* field, int index,
                const ValueOptions& options) {
  const gp::Reflection* r = msg.GetReflection();
  // The index is 0-based and must match the kind of field, because libprotobuf's reflection aborts
  // when a singular getter is used on a repeated field or the reverse.
  const bool rep = index >= 0;
  switch (field->cpp_type()) {
    case FD::CPPTYPE_INT32:
      lua_pushnumber(L, rep ? r->GetRepeatedInt32(msg, field, index) : r->GetInt32(msg, field));
      break;
    case FD::CPPTYPE_UINT32:
      lua_pushnumber(L, rep ? r->GetRepeatedUInt32(msg, field, index) : r->GetUInt32(msg, field));
      break;
    case FD::CPPTYPE_INT64:
      PushInt64(L, rep ? r->GetRepeatedInt64(msg, field, index) : r->GetInt64(msg, field), options.int64_mode);
      break;
    case FD::CPPTYPE_UINT64:
      PushUInt64(L, rep ? r->GetRepeatedUInt64(msg, field, index) : r->GetUInt64(msg, field),
                 options.int64_mode);
      break;
    case FD::CPPTYPE_DOUBLE:
      lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, field, index) : r->GetDouble(msg, field));
      break;
    case FD::CPPTYPE_FLOAT:
      // Widening to a double is exact but shows the float's rounding: a stored 0.1 comes back as
      // about 0.10000000149.
      lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, field, index) : r->GetFloat(msg, field));
      break;
    case FD::CPPTYPE_BOOL:
      lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, field, index) : r->GetBool(msg, field));
      break;
    case FD::CPPTYPE_STRING: {
      // The getter may return a reference into the message or into `scratch`, so `scratch` must
      // outlive the push, where Lua makes its own copy.
      std::string scratch;
      const std::string& s = rep ? r->GetRepeatedStringReference(msg, field, index, &scratch)
                                 : r->GetStringReference(msg, field, &scratch);
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    case FD::CPPTYPE_ENUM:
      PushEnum(L, field->enum_type(),
               rep ? r->GetRepeatedEnumValue(msg, field, index) : r->GetEnumValue(msg, field), options);
      break;
    case FD::CPPTYPE_MESSAGE:
      // Nil keeps the one-value rule; the contents of a nested message have to be converted by the
      // caller.
      lua_pushnil(L);
      break;
  }
}

std::string SerializeDeterministic(const gp::Message& msg) {
  std::string out;
  {
    // The declaration order matters: `coded` writes through `stream`, so it must be destroyed
    // first, and both must be gone before `out` is returned.
    gp::io::StringOutputStream stream(&out);
    gp::io::CodedOutputStream coded(&stream);
    // Must be set before serializing; otherwise map entries may come out in varying order.
    coded.SetSerializationDeterministic(true);
    // The partial variant skips the check for missing required fields.
    msg.SerializePartialToCodedStream(&coded);
  }  // the coded stream writes its last bytes when it goes
  return out;
}

}  // namespace engine::lua::proto
