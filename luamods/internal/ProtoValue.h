// Conversions between Lua values and the scalar fields of a protobuf message.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   StoreScalar(L, -1, msg, field);          // set (or append to a repeated field)
//   PushScalar(L, *msg, field, -1, options); // the value back on the Lua stack
//
// Numbers: Lua numbers here are doubles, so 64-bit integers convert exactly only within
// +-2^53. Integer fields take a number (truncated toward zero; NaN, infinities and values
// outside the field's bit width are errors, values up to 2^32 or 2^64 wrap into signed
// fields as their two's complement bits) or a string of decimal or "0x" hex digits with
// an optional "#" and "-" in front ("#123", "-0x10"), read exactly.
#pragma once

#include <cstdint>
#include <string>

#include <lua.hpp>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace engine::lua::proto {

// How 64-bit integers come back to the scripts. kNumber: always a number. kString and
// kHexString: a number while the value fits 32 bits, else "#123" or "#0x7b" ("#-0x7b"
// for negative signed values), which the encoders read back exactly.
enum class Int64Mode { kNumber, kString, kHexString };

struct ValueOptions {
  bool enum_as_name = true;  // enums decode to their names (numbers when unknown)
  Int64Mode int64_mode = Int64Mode::kNumber;
};

// -- Lua to field values (throw ProtoError) --------------------------------

// The two's complement bits of an integer for a field `bits` (32 or 64) wide.
uint64_t CheckInteger(lua_State* L, int idx, int bits);
double CheckNumber(lua_State* L, int idx);
bool CheckBool(lua_State* L, int idx);
// A string or a number (converted on a copy, so table iteration is not disturbed).
std::string CheckString(lua_State* L, int idx);
// An enum value by name or number.
int CheckEnum(lua_State* L, int idx, const google::protobuf::EnumDescriptor* type);

// Stores the value at idx into a non-message field: sets a singular field, appends to a
// repeated one.
void StoreScalar(lua_State* L, int idx, google::protobuf::Message* msg,
                 const google::protobuf::FieldDescriptor* field);

// -- Field values to Lua ---------------------------------------------------

void PushInt64(lua_State* L, int64_t value, Int64Mode mode);
void PushUInt64(lua_State* L, uint64_t value, Int64Mode mode);
// Pushes element `index` of a repeated field, or the singular field for index -1.
void PushScalar(lua_State* L, const google::protobuf::Message& msg,
                const google::protobuf::FieldDescriptor* field, int index, const ValueOptions& options);
void PushEnum(lua_State* L, const google::protobuf::EnumDescriptor* type, int number,
              const ValueOptions& options);

// The message's bytes, map entries sorted by key so that equal tables give equal bytes.
// Required fields may be missing.
std::string SerializeDeterministic(const google::protobuf::Message& msg);

// The Lua type name of the value at idx, for error texts.
std::string LuaTypeName(lua_State* L, int idx);

}  // namespace engine::lua::proto
