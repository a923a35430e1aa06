// The manager of the one game-server connection: login, logout, sending and the pump.
#include "services/NetConnMgr.h"

#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/lua/Lua.h"
#include "scripting/LuaStateMgr.h"
#include "services/CONN_CMD.h"
#include "services/NetBizMsg.h"
#include "services/NetMgr.h"

using engine::Log;

namespace {

struct ConnState {
  std::unique_ptr<NetMgr> mgr;
  engine::lua::FunctionRef net_handle_msg_function;
  engine::lua::FunctionRef conn_cb_func;
  // The pool thread writes success, then publishes status with release.
  std::atomic<bool> conn_success{false};
  std::atomic<int> conn_status{NetConnMgr::START};
  // Which login the completion belongs to, so a superseded connect reports nothing.
  std::atomic<long> login_serial{0};
  bool handler_miss_logged = false;
  long pumps = 0;
  long logouts = 0;
};

ConnState& S() {
  static ConnState state;
  return state;
}

}  // namespace

std::int32_t NetConnMgr::StartLogin(const std::string& url, std::int32_t port,
                                    engine::lua::FunctionRef function) {
  ConnState& s = S();
  // The previous connection goes first: once Disconnect returns, its connect completion has
  // run or never will, so nothing of it can reach the status this login starts from.
  if (s.mgr) s.mgr->Disconnect();
  s.conn_cb_func = std::move(function);
  const long serial = s.login_serial.fetch_add(1, std::memory_order_acq_rel) + 1;
  s.conn_success.store(false, std::memory_order_relaxed);
  s.conn_status.store(START, std::memory_order_release);
  auto callback = [serial](bool ok) {
    ConnState& st = S();
    if (st.login_serial.load(std::memory_order_acquire) != serial) return;
    st.conn_success.store(ok, std::memory_order_relaxed);
    st.conn_status.store(ESTABLISH, std::memory_order_release);
  };
  s.mgr = std::make_unique<NetMgr>();
  // Frames go to the script host's current state, whoever gave the callback (or none).
  s.net_handle_msg_function = engine::lua::FunctionRef();
  s.handler_miss_logged = false;
  if (engine::lua::State* state = LuaStateMgr::Instance().luaState())
    s.net_handle_msg_function = state->GetFunction("NetHandleMsg", false);
  if (s.mgr->StartConnect(url, port, callback) != 0) {
    // No connect was started (no address, no socket): the script still hears of it, as a
    // failed connect in the next pump.
    s.conn_success.store(false, std::memory_order_relaxed);
    s.conn_status.store(ESTABLISH, std::memory_order_release);
  }
  return 0;
}

std::int32_t NetConnMgr::StartLogout() {
  ConnState& s = S();
  ++s.logouts;
  if (s.mgr) s.mgr->Disconnect();
  return 0;
}

std::int32_t NetConnMgr::Send(std::vector<std::uint8_t> head, std::vector<std::uint8_t> body) {
  return Send(static_cast<std::int32_t>(CONN_CMD::INPROC), std::move(head), std::move(body));
}

std::int32_t NetConnMgr::Send(std::int32_t cmd, std::vector<std::uint8_t> head,
                              std::vector<std::uint8_t> body) {
  ConnState& s = S();
  if (!s.mgr) return -1;
  return s.mgr->SendMessage(cmd, std::move(head), std::move(body));
}

std::int32_t NetConnMgr::Send(std::int32_t cmd, std::vector<std::uint8_t> body) {
  return Send(cmd, {}, std::move(body));
}

void NetConnMgr::OnUpdate() {
  ++S().pumps;
  CheckConnStatus();
  TakeMsg();
}

void NetConnMgr::CheckConnStatus() {
  ConnState& s = S();
  if (s.conn_status.load(std::memory_order_acquire) != ESTABLISH) return;
  s.conn_status.store(CBCALL_FINI, std::memory_order_release);
  const bool ok = s.conn_success.load(std::memory_order_relaxed);
  if (s.conn_cb_func.alive()) s.conn_cb_func.Call(ok);
}

std::int32_t NetConnMgr::TakeMsg() {
  ConnState& s = S();
  for (int count = 1; count <= kMaxFramesPerPump; ++count) {
    if (!s.mgr) break;
    std::int32_t cmd = 0;
    std::vector<std::uint8_t> msg;
    if (s.mgr->RecvMessage(cmd, msg) == -1) break;
    if (cmd == static_cast<std::int32_t>(CONN_CMD::START) ||
        cmd == static_cast<std::int32_t>(CONN_CMD::INPROC)) {
      if (!s.net_handle_msg_function.alive()) {
        // A missing handler or one from a disposed state: drop, say so once per login.
        if (!s.handler_miss_logged) {
          Log::Error("NetHandleMsg is not available; server frames are dropped");
          s.handler_miss_logged = true;
        }
        continue;
      }
      std::vector<std::uint8_t> head;
      std::vector<std::uint8_t> body;
      if (NetBizMsg::Unpack(msg, head, body) != 0) {
        Log::Error("a server frame could not be split; dropped");
        continue;
      }
      const engine::lua::ByteBuffer head_buf{std::string(head.begin(), head.end())};
      const engine::lua::ByteBuffer body_buf{std::string(body.begin(), body.end())};
      s.net_handle_msg_function.Call(head_buf, static_cast<double>(head.size()), body_buf,
                                     static_cast<double>(body.size()));
    } else if (cmd == static_cast<std::int32_t>(CONN_CMD::STOP)) {
      StartLogout();
    }
  }
  return 0;
}

bool NetConnMgr::IsConnected() {
  ConnState& s = S();
  return s.mgr && s.mgr->netThread() != nullptr && s.mgr->IsConnected();
}

long NetConnMgr::pumpCount() { return S().pumps; }

long NetConnMgr::logoutCount() { return S().logouts; }

void NetConnMgr::Reset() {
  ConnState& s = S();
  s.login_serial.fetch_add(1, std::memory_order_acq_rel);
  if (s.mgr) s.mgr->Disconnect();
  s.mgr.reset();
  s.net_handle_msg_function = engine::lua::FunctionRef();
  s.conn_cb_func = engine::lua::FunctionRef();
  s.conn_status.store(START, std::memory_order_release);
  s.conn_success.store(false, std::memory_order_relaxed);
  s.handler_miss_logged = false;
}
