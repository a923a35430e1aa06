// The 20-byte header of a game-server frame, packed and unpacked little-endian.
//
//   ConnFrameHead h;                 // every field 0
//   h.cmd = 2; h.bodylen = 6; h.magic = ConnFrameHead::kMagic; h.seqid = 1;
//   h.Pack(frame);                   // bytes 0-15 of frame; 16-19 are left alone
//   h.Unpack(frame);                 // 0; -1 when frame is shorter than 20 bytes
#pragma once

#include <cstdint>
#include <span>

// Layout: flag u16 @0, cmd u16 @2, bodylen i32 @4, magic i32 @8, seqid i32 @12,
// 4 reserved bytes @16 that are never written nor read here.
class ConnFrameHead {
 public:
  static constexpr std::int32_t ByteSize = 20;
  static constexpr std::int32_t kMagic = 0x12345678;

  // Writes the first 16 bytes; the buffer holds at least ByteSize bytes.
  void Pack(std::span<std::uint8_t> buffer) const;
  // Reads the fields from a buffer of at least ByteSize bytes and returns 0; returns -1 and
  // changes nothing when it is shorter. reserved keeps its value.
  std::int32_t Unpack(std::span<const std::uint8_t> buffer);

  std::uint16_t flag = 0;
  std::uint16_t cmd = 0;
  std::int32_t bodylen = 0;
  std::int32_t magic = 0;
  std::int32_t seqid = 0;
  std::int32_t reserved = 0;
};
