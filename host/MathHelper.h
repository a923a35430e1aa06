// Unsigned 64-bit values for the scripts, whose numbers cannot hold them exactly: 8-byte Lua
// strings holding the value little-endian (only the first 8 bytes of a longer one are read).
// Bad values never raise: the failure is logged with the exception prefix and the table's
// fallback is answered ("0", 8 zero bytes, 0, or 1 for the comparison).
//
//   lua: local id = MathHelper.StrI64ToStr("18446744073709551615")   -- eight 0xFF bytes
//   lua: MathHelper.XI64ToStr(MathHelper.MakeXI64(1, 2))              -- "4294967298"
//   lua: MathHelper.XI64Compare(a, b)                                 -- 1, -1 or 0, unsigned
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/lua/ByteBuffer.h"
#include "engine/lua/Lua.h"
#include "host/ScriptBytes.h"


class MathHelper {
 public:
  using Buffer = engine::lua::ByteBuffer;

  static std::string XI64ToStr(ScriptBytes buffer);
  // nil gives 0; a text that is no unsigned decimal or does not fit 64 bits fails.
  static Buffer StrI64ToStr(ScriptBytes text);
  // hi and low are truncated toward zero; a non-finite one, or one outside 0..2^32-1, fails.
  static Buffer MakeXI64(double hi, double low);
  static uint32_t XI64ToHIGH32(ScriptBytes buffer);
  static uint32_t XI64ToLOW32(ScriptBytes buffer);
  static int XI64Compare(ScriptBytes a, ScriptBytes b);

  // The 8-byte little-endian form of value.
  static Buffer Encode(uint64_t value);
};

// Registers the static library "MathHelper" in the global module.
class MathHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
