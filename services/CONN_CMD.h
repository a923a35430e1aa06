// The command codes carried in a game-server frame header.
//
//   frame.cmd = static_cast<std::uint16_t>(CONN_CMD::INPROC);   // 2, the ordinary send
#pragma once

#include <cstdint>

// On receipt 1 and 2 carry messages for the scripts, 3 closes the connection, 4 and every
// other value are read and dropped. The scripts may send any value.
enum class CONN_CMD : std::int32_t {
  START = 1,
  INPROC = 2,
  STOP = 3,
  HEARTBEAT = 4,
};
