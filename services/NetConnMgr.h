// The manager of the one game-server connection: login, logout, sending, and the per-frame
// pump that reports the connect result and hands frames to "NetHandleMsg".
//
//   NetConnMgr::StartLogin("127.0.0.1", 9000, on_login);   // on_login(true) in a later pump
//   NetConnMgr::Send(head, body);                           // 0 queued, -1 not
//   NetConnMgr::OnUpdate();                                 // every frame once the game has started
//   NetConnMgr::StartLogout();                              // at quit
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/lua/FunctionRef.h"

class NetMgr;

// Static, main thread only, except the connect completion (a pool thread), which hands its
// result over through the status.
class NetConnMgr {
 public:
  enum CONN_STATUS : int { START = 1, ESTABLISH = 2, CBCALL_FINI = 3 };

  // Closes the current connection, makes a new one and starts its connect; function (may be
  // empty) gets one boolean in the first pump after the connect completed, false also when
  // no connect could be started. "NetHandleMsg" is looked up in the script host's current
  // state. Throws "IP Address Error" when the host cannot be resolved (no callback follows
  // then).
  static std::int32_t StartLogin(const std::string& url, std::int32_t port,
                                 engine::lua::FunctionRef function);
  // Closes the current connection, keeping it current so received frames still arrive.
  static std::int32_t StartLogout();

  // -1 before any login; else NetMgr::SendMessage.
  static std::int32_t Send(std::vector<std::uint8_t> head, std::vector<std::uint8_t> body);
  static std::int32_t Send(std::int32_t cmd, std::vector<std::uint8_t> head,
                           std::vector<std::uint8_t> body);
  static std::int32_t Send(std::int32_t cmd, std::vector<std::uint8_t> body);

  // CheckConnStatus, then TakeMsg.
  static void OnUpdate();
  static void CheckConnStatus();
  // Handles at most kMaxFramesPerPump frames.
  static std::int32_t TakeMsg();
  static bool IsConnected();

  static constexpr int kMaxFramesPerPump = 4;

  // Pumps and logouts since the process started (observations for tests).
  static long pumpCount();
  static long logoutCount();
  // Drops the connection and every reference (tests; the quit path).
  static void Reset();
};
