// The manager of the one game-server connection: the per-frame pump and the logout.
#include "services/NetConnMgr.h"

namespace {
long g_pumps = 0;
long g_logouts = 0;
}  // namespace

void NetConnMgr::OnUpdate() { ++g_pumps; }

void NetConnMgr::StartLogout() { ++g_logouts; }

long NetConnMgr::pumpCount() { return g_pumps; }

long NetConnMgr::logoutCount() { return g_logouts; }
