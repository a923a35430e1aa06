// Shared state of the "pb" module and its submodules, and the codec entry points.
//
// Internal to luamods/: include LuaMods.h instead.
//
// Every function of "pb" and its submodules carries the same upvalues (kModuleUp ...
// kCurrentUp). The schema store lives in a "pb.State" userdata; the current one is kept
// in the holder table, and a decode or encode keeps it on the Lua stack, so a hook that
// clears or swaps the schema does not free it under the running call.
//
// Errors: the codec raises Lua errors directly. Its frames hold only plain values (no
// destructors), so the long jump leaves nothing behind; buffers live in userdata.
#pragma once

#include <cstdint>

#include <lua.hpp>

#include "luamods/internal/PbSchema.h"
#include "luamods/internal/PbWire.h"

namespace engine::lua::pb {

enum class Int64Mode : uint8_t { kNumber, kString, kHexString };
enum class DefaultMode : uint8_t { kAuto, kCopy, kNone, kMetatable };

struct PbOptions {
  bool enum_as_name = true;
  Int64Mode int64 = Int64Mode::kNumber;
  DefaultMode defaults = DefaultMode::kAuto;
  bool hooks = false;
  bool encode_hooks = false;
  bool encode_default_values = false;
  bool decode_default_array = false;
  bool decode_default_message = false;
  bool encode_order = false;
};

struct PbModule {
  PbOptions options;
  bool container_metas = false;  // pb.defaults("*map") or ("*array") was ever set
  bool user_defaults = false;     // pb.defaults(type, table) was ever called
};

// Upvalues of every module function.
constexpr int kModuleUp = 1;        // PbModule userdata
constexpr int kDefaultsUp = 2;      // built default tables, by type (light userdata)
constexpr int kUserDefaultsUp = 3;  // tables given to pb.defaults, by full type name
constexpr int kHooksUp = 4;         // decode hooks, by full type name
constexpr int kEncHooksUp = 5;      // encode hooks, by full type name
constexpr int kCurrentUp = 6;       // holder: [1] the current "pb.State", [2] a spare encode buffer
constexpr int kUpvalueCount = 6;

constexpr const char* kStateMeta = "pb.State";
constexpr const char* kBufferMeta = "pb.Buffer";
constexpr const char* kSliceMeta = "pb.Slice";

// Message nesting allowed either way; deeper data is refused, not a C stack overflow.
constexpr int kMaxDepth = 100;

inline PbModule& Module(lua_State* L) {
  return *static_cast<PbModule*>(lua_touserdata(L, lua_upvalueindex(kModuleUp)));
}

// A table sized for the fields of `t`: growing it field by field costs rehashes.
inline void NewMessageTable(lua_State* L, const PbType* t) {
  lua_createtable(L, 0, static_cast<int>(t->fields.size()));
}

// Pushes the current "pb.State" (anchoring it) and returns its store.
PbSchema& PushCurrentSchema(lua_State* L);

// Bytes of a string, pb.Buffer or pb.Slice argument (the slice's current view).
PbSlice CheckData(lua_State* L, int arg);

// A pb.Buffer userdata on the stack, or nullptr.
PbBuffer* ToBuffer(lua_State* L, int idx);
PbBuffer* NewBuffer(lua_State* L);  // pushes it

// -- Values (PbDecode.cpp) -----------------------------------------------------

// A 64-bit integer as the scripts see it under `mode`.
void PushInt64(lua_State* L, uint64_t bits, bool is_unsigned, Int64Mode mode);
// Parses "#123", "-0x1F", "#-5" ... into its two's complement bits.
bool ParseInteger(const char* s, size_t len, uint64_t* out);
// Reads a value of field type `type` from `s` and pushes it; false on bad bytes.
void PushEnumValue(lua_State* L, const PbOptions& o, const PbType* enum_type, int32_t number);
const char* TypeName(uint8_t type);  // "int32", ... as descriptor.proto spells them
bool PushWireValue(lua_State* L, const PbOptions& o, uint8_t type, const PbType* enum_type,
                   PbSlice* s);

// -- Codec ----------------------------------------------------------------------

// Decodes a message of type `t` from `s` into the table at `target` (absolute index).
void DecodeMessage(lua_State* L, const PbType* t, PbSlice s, int target, int depth);
// Pushes pb.defaults(t): the script's table, else the built one.
void PushDefaults(lua_State* L, const PbType* t);
// Appends the message in the table at `idx` to `b`; `ordered` writes its own fields in
// number order whatever the options say.
void EncodeMessage(lua_State* L, const PbType* t, int idx, PbBuffer* b, int depth, bool ordered = false);

// -- Submodules (PbLowLevel.cpp) -----------------------------------------------

// Pushes pb.buffer, pb.slice, pb.conv, pb.io, pb.unsafe tables into package.loaded
// (the module's upvalues are on the stack top, kUpvalueCount of them).
void OpenSubmodules(lua_State* L);
int PackFormat(lua_State* L, PbBuffer* b, const char* fmt, int first_arg);
int UnpackFormat(lua_State* L, PbSlice* s, const char* fmt, int first_arg);
int PushHex(lua_State* L, const char* p, size_t n);
// The [i, j] part of `whole` by string.sub's rules, from the optional arguments at arg.
PbSlice ArgRange(lua_State* L, PbSlice whole, int arg);
// Pushes the bytes of a file (stdin for nullptr); else pushes nil, message, errno.
bool PushFileBytes(lua_State* L, const char* name);
// The file name at arg, or nullptr when it holds a NUL byte (then NulNameError gives the
// nil, message, code results).
const char* CheckFileName(lua_State* L, int arg);
int NulNameError(lua_State* L);

}  // namespace engine::lua::pb
