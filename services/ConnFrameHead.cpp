#include "services/ConnFrameHead.h"

#include <cassert>

namespace {

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t Get32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(v);
}

}  // namespace

void ConnFrameHead::Pack(std::span<std::uint8_t> buffer) const {
  assert(buffer.size() >= static_cast<std::size_t>(ByteSize) &&
         "ConnFrameHead::Pack: buffer shorter than 20 bytes");
  std::uint8_t* p = buffer.data();
  Put16(p + 0, flag);
  Put16(p + 2, cmd);
  Put32(p + 4, bodylen);
  Put32(p + 8, magic);
  Put32(p + 12, seqid);
}

std::int32_t ConnFrameHead::Unpack(std::span<const std::uint8_t> buffer) {
  if (buffer.size() < static_cast<std::size_t>(ByteSize)) return -1;
  const std::uint8_t* p = buffer.data();
  flag = Get16(p + 0);
  cmd = Get16(p + 2);
  bodylen = Get32(p + 4);
  magic = Get32(p + 8);
  seqid = Get32(p + 12);
  return 0;
}
