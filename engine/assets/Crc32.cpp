// CRC-32 through zlib's crc32, which uses the processor's carry-less multiply where it can.
#include "engine/assets/Crc32.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace engine {

uint32_t Crc32::Update(uint32_t crc, std::span<const uint8_t> bytes) {
  uLong c = crc;
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {  // zlib takes at most a uInt of bytes at a time
    const auto n = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
    c = crc32(c, data, n);
    data += n;
    left -= n;
  }
  return static_cast<uint32_t>(c);
}

}  // namespace engine
