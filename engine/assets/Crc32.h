// CRC-32 (the zlib/PNG polynomial) over byte ranges, for the bundle container's checksums;
// zlib's own, so checking every asset costs little beside reading it.
//
//   uint32_t crc = engine::Crc32::Compute(bytes);              // "123456789" -> 0xCBF43926
//   crc = engine::Crc32::Update(engine::Crc32::Update(0, a), b);  // same as over a then b
#pragma once

#include <cstdint>
#include <span>

namespace engine {

class Crc32 {
 public:
  static uint32_t Compute(std::span<const uint8_t> bytes) { return Update(0, bytes); }
  // Continues a checksum over more bytes.
  static uint32_t Update(uint32_t crc, std::span<const uint8_t> bytes);
};

}  // namespace engine
