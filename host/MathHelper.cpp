// Unsigned 64-bit values carried as 8-byte script strings.
#include "host/MathHelper.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"
#include "scripting/ExceptionPrefix.h"

namespace {

// Turns script strings into 64-bit values and back, and does the arithmetic in between in native
// integers. The private helpers check their input and throw; each script-facing conversion runs
// its body inside Guarded, which turns the throw into a log line and a fallback. Encode and Decode
// are inverses and the one place where byte order is decided, so they must change together.
uint64_t Decode(const ScriptBytes& buffer) {
  if (!buffer.present) throw std::invalid_argument("no 64-bit buffer given");
  if (buffer.bytes.size() < 8)
    throw std::invalid_argument("a 64-bit buffer needs 8 bytes, got " + std::to_string(buffer.bytes.size()));
  uint64_t value = 0;
  // Starts at the highest byte: 02 00 00 00 01 00 00 00 builds 0x100000002, or 4294967298. Without
  // the unsigned cast a byte such as 0xFF could sign-extend and set all the bits above it.
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(buffer.bytes[i]);
  return value;
}

uint32_t Half(double number, const char* what) {
  if (!std::isfinite(number)) throw std::invalid_argument(std::string(what) + " is not a finite number");
  const double t = std::trunc(number);
  // Tested after truncation, so -0.5 and 4294967295.9 both pass. It must come before the cast,
  // which is undefined for a double out of range.
  if (t < 0 || t > 4294967295.0)
    throw std::out_of_range(std::string(what) + " is outside 0..4294967295: " + std::to_string(t));
  return static_cast<uint32_t>(t);
}

// Runs f; a failure is logged and answers fallback.
template <class R, class F>
R Guarded(R fallback, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(kExceptionPrefix) + e.what());
    return fallback;
  }
}

}  // namespace

MathHelper::Buffer MathHelper::Encode(uint64_t value) {
  Buffer out{std::string(8, '\0')};
  for (int i = 0; i < 8; ++i) out.bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string MathHelper::XI64ToStr(ScriptBytes buffer) {
  return Guarded(std::string("0"), [&] { return std::to_string(Decode(buffer)); });
}

MathHelper::Buffer MathHelper::StrI64ToStr(ScriptBytes text) {
  return Guarded(Encode(0), [&] {
    // Nil is a normal zero here and logs nothing, unlike a text that fails to parse.
    if (!text.present) return Encode(0);
    const std::string_view s = text.bytes;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars takes no sign and no spaces, so a negative or padded text fails here too.
    if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size())
      throw std::invalid_argument("not an unsigned decimal integer: '" + std::string(s) + "'");
    // Overflow still consumes all the digits, so it gets past the check above and is reported
    // separately.
    if (ec == std::errc::result_out_of_range)
      throw std::out_of_range("does not fit in 64 bits: '" + std::string(s) + "'");
    return Encode(value);
  });
}

MathHelper::Buffer MathHelper::MakeXI64(double hi, double low) {
  return Guarded(Encode(0), [&] {
    const uint64_t h = Half(hi, "hi");
    // h is 64 bits wide because shifting a 32-bit value by 32 would be undefined.
    return Encode((h << 32) | Half(low, "low"));
  });
}

uint32_t MathHelper::XI64ToHIGH32(ScriptBytes buffer) {
  return Guarded(uint32_t{0}, [&] { return static_cast<uint32_t>(Decode(buffer) >> 32); });
}

uint32_t MathHelper::XI64ToLOW32(ScriptBytes buffer) {
  return Guarded(uint32_t{0}, [&] { return static_cast<uint32_t>(Decode(buffer)); });
}

int MathHelper::XI64Compare(ScriptBytes a, ScriptBytes b) {
  // The fallback equals the answer for a greater a, so callers can't tell a failure from the
  // result.
  return Guarded(1, [&] {
    const uint64_t x = Decode(a), y = Decode(b);
    return x > y ? 1 : (x < y ? -1 : 0);
  });
}

void MathHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("MathHelper")
      .Func("XI64ToStr", &MathHelper::XI64ToStr)
      .Func("StrI64ToStr", &MathHelper::StrI64ToStr)
      .Func("MakeXI64", &MathHelper::MakeXI64)
      .Func("XI64ToHIGH32", &MathHelper::XI64ToHIGH32)
      .Func("XI64ToLOW32", &MathHelper::XI64ToLOW32)
      .Func("XI64Compare", &MathHelper::XI64Compare)
      .End();
}
