/*
 * Packs a head and a body behind a one-byte head length, and splits such a buffer again. No body
 * length is stored: Unpack takes everything behind the head as the body, so its buffer has to end
 * exactly where the frame body ends.
 */
#include "services/NetBizMsg.h"

#include <cassert>
#include <cstring>

std::size_t NetBizMsg::ByteSize(std::span<const std::uint8_t> head,
                                std::span<const std::uint8_t> body) {
  return 1 + head.size() + body.size();
}

void NetBizMsg::Pack(std::span<std::uint8_t> buffer, std::size_t offset,
                     std::span<const std::uint8_t> head, std::span<const std::uint8_t> body) {
  assert(head.size() <= 255 && "NetBizMsg::Pack: head longer than 255 bytes");
  assert(buffer.size() >= offset + ByteSize(head, body) && "NetBizMsg::Pack: buffer too short");
  std::uint8_t* p = buffer.data() + offset;
  p[0] = static_cast<std::uint8_t>(head.size());
  // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!head.empty()) std::memcpy(p + 1, head.data(), head.size());
  if (!body.empty()) std::memcpy(p + 1 + head.size(), body.data(), body.size());
}

std::int32_t NetBizMsg::Unpack(std::span<const std::uint8_t> buffer,
                               std::vector<std::uint8_t>& head, std::vector<std::uint8_t>& body) {
  if (buffer.empty()) return -1;
  const std::size_t head_length = buffer[0];  // unsigned: FF is 255 bytes
  if (buffer.size() < 1 + head_length) return -1;
  head.assign(buffer.begin() + 1, buffer.begin() + 1 + head_length);
  body.assign(buffer.begin() + 1 + head_length, buffer.end());
  return 0;
}
