// The one script state of the process: creating and disposing it, running files and text,
// calling script functions by dotted global name.
//
//   LuaStateMgr::SetBinder(&LuaBinder::Bind);     // once, by the boot's set-up
//   LuaStateMgr& mgr = LuaStateMgr::Instance();
//   mgr.Init();                                   // state, native modules, bindings, delegates
//   mgr.DoFile("Lua/Booter.lua");                 // through the script file source
//   engine::lua::FunctionRef update = mgr.GetFunction("GameApp.Update");   // or none, logged
//   mgr.CallFunction("GameApp.Start");            // skipped silently when missing
//   mgr.CallFunction("SceneCV2.OnTimelineCallback", std::string("intro"));
//   mgr.Update();                                 // once per frame: queued releases freed
//   mgr.Dispose();                                // every reference made from it is dead now
#pragma once

#include <memory>
#include <string>

#include "engine/lua/Lua.h"

// Main thread only. Running and calling need a state (between Init and Dispose); without one
// they throw ScriptError, except Update, which then has nothing to free.
class LuaStateMgr {
 public:
  // The shared instance, made (without a state) on first use.
  static LuaStateMgr& Instance();

  // Fills a new state with the binding table and the delegate registry. The script host
  // sits below the subsystems whose classes the table binds, so the client's set-up installs
  // the whole table and tests install what they use; without one a state has only the
  // native modules and the value constructors.
  using Binder = void (*)(lua_State* L);
  static void SetBinder(Binder binder);

  // Creates the script state, disposing an existing one first: the file source, the
  // interpreter, the native modules, the value constructors, then the installed binder (the
  // binding table, the delegate bridge). A failure leaves no state.
  void Init();
  // Disposes the state (and the global file source with it); nothing without a state.
  void Dispose();
  // The per-frame deferred release of script references dropped by host code.
  void Update();

  // Loads and runs a file found through the file source, chunk "@" + filename.
  void DoFile(const std::string& filename);
  // Runs text (not bytecode) as one chunk.
  void DoString(const std::string& str);
  // The function at a dotted global name, owned by the caller, or none (the miss is logged).
  engine::lua::FunctionRef GetFunction(const std::string& name);
  // Calls the function at a dotted global name with up to two arguments, results dropped; a
  // missing function is skipped silently. Script errors throw ScriptError.
  template <class... A>
    requires(sizeof...(A) <= 2)
  void CallFunction(const std::string& name, const A&... args) {
    RequireState().CallFunction(name, args...);
  }

  // The state, or nullptr before Init and after Dispose.
  engine::lua::State* luaState() const { return m_luaState.get(); }

 private:
  LuaStateMgr() = default;
  void InitLoader();
  void Open3rdPartyLibs();
  engine::lua::State& RequireState() const;

  std::unique_ptr<engine::lua::State> m_luaState;
  Binder m_binder = nullptr;
};
