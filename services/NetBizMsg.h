// The frame body of a game-server frame: a one-byte head length, the head, the body.
//
//   NetBizMsg::ByteSize(head, body);              // 1 + head.size() + body.size()
//   NetBizMsg::Pack(frame, 20, head, body);       // right behind the header
//   std::vector<std::uint8_t> h, b;
//   NetBizMsg::Unpack(frame_body, h, b);          // 0; -1 when the body cannot be split
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class NetBizMsg {
 public:
  NetBizMsg() = delete;

  // The bodylen of the frame: 1 + head length + body length.
  static std::size_t ByteSize(std::span<const std::uint8_t> head,
                              std::span<const std::uint8_t> body);
  // Writes the head length byte, the head and the body at offset. The buffer holds offset +
  // ByteSize bytes and the head at most 255 (the sender refuses longer ones).
  static void Pack(std::span<std::uint8_t> buffer, std::size_t offset,
                   std::span<const std::uint8_t> head, std::span<const std::uint8_t> body);
  // Splits a frame body into new head and body arrays and returns 0. Returns -1 and leaves
  // both alone when the buffer is empty or shorter than 1 + its head length.
  static std::int32_t Unpack(std::span<const std::uint8_t> buffer, std::vector<std::uint8_t>& head,
                             std::vector<std::uint8_t>& body);
};
