// A message waiting in the send ring to be framed and written by the send thread.
//
//   SendMsg m(2, {0x61, 0x62}, {0x01, 0x02, 0x03});   // command, head, body
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct SendMsg {
  // The message owns its bytes: they cross to the send thread, and a copy keeps the
  // caller free to change its own arrays at once.
  SendMsg(std::int32_t cmd, std::vector<std::uint8_t> head, std::vector<std::uint8_t> body)
      : cmd(cmd), head(std::move(head)), body(std::move(body)) {}

  std::int32_t cmd;  // only the low 16 bits go on the wire
  std::vector<std::uint8_t> head;
  std::vector<std::uint8_t> body;
};
