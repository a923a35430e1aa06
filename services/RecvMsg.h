// A frame received from the game server, waiting in the receive ring for the pump.
//
//   RecvMsg m(2, std::move(frame_body));   // m.msg[0] is the head length
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct RecvMsg {
  RecvMsg(std::int32_t cmd, std::vector<std::uint8_t> msg) : cmd(cmd), msg(std::move(msg)) {}

  std::int32_t cmd;               // the header's unsigned 16-bit command: 0 to 65535
  std::vector<std::uint8_t> msg;  // the whole frame body, head-length byte included
};
