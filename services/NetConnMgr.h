// The manager of the one game-server connection: the per-frame pump and the logout.
//
//   NetConnMgr::OnUpdate();      // every frame once the game has started
//   NetConnMgr::StartLogout();   // at quit
#pragma once

// Static, main thread only. Connecting, sending and the delivery to "NetHandleMsg" come with
// the connection manager proper; the boot drives these two.
class NetConnMgr {
 public:
  static void OnUpdate();
  static void StartLogout();

  // Pumps and logouts since the process started (observations for tests).
  static long pumpCount();
  static long logoutCount();
};
