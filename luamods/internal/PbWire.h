// The Protocol Buffers wire format: a reading cursor over bytes and a growing byte buffer.
//
// Internal to luamods/: include LuaMods.h instead.
//
//   PbSlice s{data, data, data + size};
//   uint64_t tag;
//   while (s.ReadVarint(&tag)) { ... s.Skip(tag) ... }
//   PbBuffer b;  b.AddVarint(150);  // 96 01
//
// Both are plain structs without destructors of their own (PbBuffer frees through
// Release()), so code that raises Lua errors may hold them on its C++ frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine::lua::pb {

// Wire types.
enum : uint32_t { kVarint = 0, k64Bit = 1, kBytes = 2, kGroupStart = 3, kGroupEnd = 4, k32Bit = 5 };

// Field types, numbered as descriptor.proto numbers them.
enum : uint8_t {
  kTDouble = 1, kTFloat = 2, kTInt64 = 3, kTUInt64 = 4, kTInt32 = 5, kTFixed64 = 6,
  kTFixed32 = 7, kTBool = 8, kTString = 9, kTGroup = 10, kTMessage = 11, kTBytes = 12,
  kTUInt32 = 13, kTEnum = 14, kTSFixed32 = 15, kTSFixed64 = 16, kTSInt32 = 17, kTSInt64 = 18,
};

// The wire type a field type travels as.
inline uint32_t WireTypeOf(uint8_t type) {
  switch (type) {
    case kTDouble: case kTFixed64: case kTSFixed64: return k64Bit;
    case kTFloat: case kTFixed32: case kTSFixed32: return k32Bit;
    case kTString: case kTBytes: case kTMessage: return kBytes;
    case kTGroup: return kGroupStart;
    default: return kVarint;
  }
}

inline uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
inline int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1)); }
// An int32 travels sign-extended to 64 bits.
inline uint64_t ExpandSign32(uint32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

// A cursor over [start, end): `p` is the next byte to read.
struct PbSlice {
  const char* start;
  const char* p;
  const char* end;

  size_t Left() const { return static_cast<size_t>(end - p); }
  size_t Pos() const { return static_cast<size_t>(p - start); }

  bool ReadVarint(uint64_t* out) {
    const auto* q = reinterpret_cast<const uint8_t*>(p);
    const auto* e = reinterpret_cast<const uint8_t*>(end);
    if (q < e && *q < 0x80) {  // the common one-byte case
      *out = *q;
      ++p;
      return true;
    }
    uint64_t v = 0;
    for (int shift = 0; shift < 64 && q < e; shift += 7) {
      const uint8_t b = *q++;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (b < 0x80) {
        *out = v;
        p = reinterpret_cast<const char*>(q);
        return true;
      }
    }
    return false;
  }
  bool ReadFixed32(uint32_t* out) {
    if (Left() < 4) return false;
    std::memcpy(out, p, 4);  // little-endian hosts only, as every target is
    p += 4;
    return true;
  }
  bool ReadFixed64(uint64_t* out) {
    if (Left() < 8) return false;
    std::memcpy(out, p, 8);
    p += 8;
    return true;
  }
  // A length-prefixed piece; `len` gets the length read, for error texts.
  bool ReadBytes(PbSlice* out, uint64_t* len) {
    const char* at = p;
    if (!ReadVarint(len)) return false;
    if (*len > Left()) {
      p = at;
      return false;
    }
    *out = PbSlice{p, p, p + *len};
    p += *len;
    return true;
  }
  // Skips the value of a field with this tag; false on bad or cut bytes.
  bool Skip(uint64_t tag, int depth = 0) {
    uint64_t v;
    uint32_t f;
    PbSlice piece;
    switch (tag & 7) {
      case kVarint: return ReadVarint(&v);
      case k64Bit: return ReadFixed64(&v);
      case k32Bit: return ReadFixed32(&f);
      case kBytes: return ReadBytes(&piece, &v);
      case kGroupStart:
        if (depth > 100) return false;
        while (ReadVarint(&v)) {
          if ((v & 7) == kGroupEnd) return (v >> 3) == (tag >> 3);
          if (!Skip(v, depth + 1)) return false;
        }
        return false;
      default: return false;
    }
  }
};

// A growing byte buffer in malloc'd memory. Free with Release(); copying copies the
// pointer, so one owner releases.
struct PbBuffer {
  char* data = nullptr;
  size_t size = 0;
  size_t cap = 0;

  void Release() {
    std::free(data);
    data = nullptr;
    size = cap = 0;
  }
  // Room for n more bytes; false when memory runs out (the buffer is unchanged).
  bool Reserve(size_t n) {
    if (cap - size >= n) return true;
    size_t want = cap < 64 ? 64 : cap;
    while (want - size < n) want *= 2;
    char* grown = static_cast<char*>(std::realloc(data, want));
    if (grown == nullptr) return false;
    data = grown;
    cap = want;
    return true;
  }
  // The Add* functions assume Reserve succeeded for them or grow themselves and abort
  // on exhausted memory, as the allocator of the Lua state does.
  void Grow(size_t n) {
    if (!Reserve(n)) std::abort();
  }
  void AddVarint(uint64_t v) {
    Grow(10);
    auto* q = reinterpret_cast<uint8_t*>(data + size);
    while (v >= 0x80) {
      *q++ = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    *q++ = static_cast<uint8_t>(v);
    size = static_cast<size_t>(reinterpret_cast<char*>(q) - data);
  }
  void AddFixed32(uint32_t v) {
    Grow(4);
    std::memcpy(data + size, &v, 4);
    size += 4;
  }
  void AddFixed64(uint64_t v) {
    Grow(8);
    std::memcpy(data + size, &v, 8);
    size += 8;
  }
  void AddBytes(const char* s, size_t n) {
    Grow(n);
    if (n != 0) std::memcpy(data + size, s, n);
    size += n;
  }
  void AddLengthPrefixed(const char* s, size_t n) {
    AddVarint(n);
    AddBytes(s, n);
  }
  // Length prefixes of nested messages: one byte is kept at `mark` before the body is
  // written, then the real prefix goes there, moving the body when it needs more.
  size_t BeginLength() {
    Grow(1);
    data[size++] = 0;
    return size;
  }
  void EndLength(size_t body_start) {
    const size_t len = size - body_start;
    uint8_t prefix[10];
    int n = 0;
    uint64_t v = len;
    while (v >= 0x80) {
      prefix[n++] = static_cast<uint8_t>(v | 0x80);
      v >>= 7;
    }
    prefix[n++] = static_cast<uint8_t>(v);
    if (n > 1) {
      Grow(static_cast<size_t>(n - 1));
      std::memmove(data + body_start + n - 1, data + body_start, len);
      size += static_cast<size_t>(n - 1);
    }
    std::memcpy(data + body_start - 1, prefix, static_cast<size_t>(n));
  }
};

}  // namespace engine::lua::pb
