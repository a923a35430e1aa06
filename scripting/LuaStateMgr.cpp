// The one script state of the process.
#include "scripting/LuaStateMgr.h"

#include <utility>

#include "engine/lua/BindingModule.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/IntValueTypes.h"
#include "engine/lua/ValueTypes.h"
#include "luamods/LuaMods.h"
#include "scripting/LuaFileLoader.h"

namespace {

// The native modules, opened under lua_cpcall so that an error inside an open function (out
// of memory) comes back as a status instead of ending the process.
int OpenNativeModules(lua_State* L) {
  luaopen_pb(L);
  luaopen_protobuf_c(L);
  luaopen_struct(L);
  // cjson and cjson.safe go straight into the loaded-modules table: require finds them
  // without any file lookup.
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  luaopen_cjson(L);
  lua_setfield(L, -2, "cjson");
  luaopen_cjson_safe(L);
  lua_setfield(L, -2, "cjson.safe");
  return 0;
}

}  // namespace

LuaStateMgr& LuaStateMgr::Instance() {
  static LuaStateMgr instance;
  return instance;
}

void LuaStateMgr::SetBinder(Binder binder) { Instance().m_binder = binder; }

void LuaStateMgr::Init() {
  // The old state goes first: closing it disposes the global file source, which InitLoader
  // then replaces.
  Dispose();
  InitLoader();
  auto state = std::make_unique<engine::lua::State>();
  std::swap(m_luaState, state);
  try {
    Open3rdPartyLibs();
    lua_State* L = m_luaState->lua();
    lua_settop(L, 0);
    // The layer's start: the value constructors the scripts and the traits use.
    engine::lua::ValueTypes::Register(L);
    engine::lua::IntValueTypes::Register(L);
    if (m_binder != nullptr) m_binder(L);
  } catch (...) {
    Dispose();
    throw;
  }
}

void LuaStateMgr::Dispose() {
  if (!m_luaState) return;
  std::unique_ptr<engine::lua::State> state = std::move(m_luaState);
  state->Close();
}

void LuaStateMgr::Update() {
  if (m_luaState) m_luaState->ProcessReleases();
}

void LuaStateMgr::DoFile(const std::string& filename) { RequireState().DoFile(filename); }

void LuaStateMgr::DoString(const std::string& str) { RequireState().DoString(str); }

engine::lua::FunctionRef LuaStateMgr::GetFunction(const std::string& name) {
  return RequireState().GetFunction(name, true);
}

void LuaStateMgr::InitLoader() { LuaFileLoader::Instance(); }

void LuaStateMgr::Open3rdPartyLibs() {
  lua_State* L = m_luaState->lua();
  if (lua_cpcall(L, OpenNativeModules, nullptr) != 0) {
    std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    throw engine::lua::ScriptError("native modules failed to open: " + text);
  }
}

engine::lua::State& LuaStateMgr::RequireState() const {
  if (!m_luaState) throw engine::lua::ScriptError("no script state: LuaStateMgr.Init has not run");
  return *m_luaState;
}
