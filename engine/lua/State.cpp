// One script state: the interpreter, its references' anchor and release queue, running
// text and files, and the cache of delegates made from its functions.
#include "engine/lua/State.h"

#include <atomic>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/lua/FileSource.h"
#include "engine/lua/HostObject.h"
#include "engine/lua/Interrupt.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/Messages.h"
#include "engine/lua/ScriptDelegate.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/Trampoline.h"

namespace engine::lua {

namespace {

char kStateKey;
std::atomic<uint64_t> g_next_generation{1};

// Loads bytes as a chunk: text or LuaJIT bytecode (files hold either).
int LoadBytes(lua_State* L, const std::string& bytes, const std::string& chunk) {
  return luaL_loadbuffer(L, bytes.data(), bytes.size(), chunk.c_str());
}

std::string FileNameOf(const std::string& name) {
  constexpr std::string_view kExt = ".lua";
  if (name.size() >= kExt.size() && name.compare(name.size() - kExt.size(), kExt.size(), kExt) == 0)
    return name;
  return name + std::string(kExt);
}

// The text for a file found nowhere: "cannot open " and the places looked at.
std::string CannotOpen(FileSource* source, const std::string& name) {
  if (source == nullptr) return std::string(kCannotOpen) + name + ": " + std::string(kNoFileSource);
  return std::string(kCannotOpen) + source->NotFoundText(name);
}

// Loads the named file of the global file source as chunk "@" + chunk_name. Leaves the
// function on top and returns 0, or leaves the message and returns 1 (found nowhere) or 2
// (the file does not load). Every way a script names a file (require, dofile, loadfile)
// comes through here, so none reads anything the file source does not give.
enum LoadStatus { kLoaded = 0, kNotFound = 1, kLoadFailed = 2 };

int LoadFromSource(lua_State* L, const std::string& name, const std::string& chunk_name) {
  auto source = FileSource::Current();
  std::optional<std::string> bytes;
  if (source != nullptr) bytes = source->ReadFile(name);
  if (!bytes) {
    const std::string text = CannotOpen(source.get(), name);
    lua_pushlstring(L, text.data(), text.size());
    return kNotFound;
  }
  const std::string chunk = "@" + chunk_name;
  return LoadBytes(L, *bytes, chunk) == 0 ? kLoaded : kLoadFailed;
}

// package.loaders entry after the preload searcher, and the last one: module "a.b" is the
// file "a/b" of the global file source. A module found nowhere raises the file source's
// text itself, so the error names exactly the places a script can be read from.
// A name with a NUL byte would be cut short where it becomes a file name.
const char* CheckName(lua_State* L, int arg) {
  size_t len;
  const char* name = luaL_checklstring(L, arg, &len);
  if (std::strlen(name) != len) luaL_argerror(L, arg, "name holds a NUL byte");
  return name;
}

int FileSourceSearcher(lua_State* L) {
  const char* module = CheckName(L, 1);
  int status = kLoaded;
  Protect(L, "require", [&] {
    std::string path = module;
    for (char& c : path) {
      if (c == '.') c = kModuleSeparator;
    }
    status = LoadFromSource(L, path, FileNameOf(path));
    if (status == kLoadFailed) {
      std::string text("error loading module '");
      text.append(module).append("' from file '").append(FileNameOf(path)).append("':\n\t");
      lua_pushlstring(L, text.data(), text.size());
      lua_insert(L, -2);
      lua_concat(L, 2);
    }
    return 0;
  });
  if (status != kLoaded) return lua_error(L);
  return 1;
}

// The scripts' require: the library's own, once the name is known to be whole (the library
// reads it as a C string). upvalue 1: the library's require.
int CheckedRequire(lua_State* L) {
  CheckName(L, 1);
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// The scripts' loadfile(name): the chunk, or nil and the message.
int SourceLoadFile(lua_State* L) {
  size_t len;
  const char* name = luaL_checklstring(L, 1, &len);
  if (std::strlen(name) != len) {
    lua_pushnil(L);
    lua_pushstring(L, "file name holds a NUL byte");
    return 2;
  }
  int status = kLoaded;
  Protect(L, "loadfile", [&] {
    status = LoadFromSource(L, name, name);
    return 0;
  });
  if (status == kLoaded) return 1;
  lua_pushnil(L);
  lua_insert(L, -2);
  return 2;
}

// The scripts' dofile(name): runs the file, returning its results; errors propagate.
int SourceDoFile(lua_State* L) {
  const char* name = CheckName(L, 1);
  lua_settop(L, 1);
  int status = kLoaded;
  Protect(L, "dofile", [&] {
    status = LoadFromSource(L, name, name);
    return 0;
  });
  if (status != kLoaded) return lua_error(L);
  // No C++ object lives in this frame: an error in the file unwinds through it safely.
  lua_call(L, 0, LUA_MULTRET);
  return lua_gettop(L) - 1;
}

// Scripts reach code only through the file source: require keeps the preload searcher and
// the file source's, with no search paths and no native loading (the native modules are
// the built-in ones); dofile and loadfile read through the file source as well.
void ConfineToFileSource(lua_State* L) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 2; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  lua_pushcfunction(L, FileSourceSearcher);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 1);
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "path");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pushnil(L);
  lua_setfield(L, -2, "loadlib");
  lua_pushnil(L);
  lua_setfield(L, -2, "searchpath");
  // LuaJIT's ffi.load is the same native loading by path. The module waits in the preload
  // table; it is opened here, without load, and kept as the loaded one.
  const int package = lua_gettop(L);
  lua_getfield(L, package, "loaded");
  lua_getfield(L, package, "preload");
  lua_getfield(L, -1, "ffi");
  lua_pushliteral(L, "ffi");
  if (lua_isfunction(L, -2) && lua_pcall(L, 1, 1, 0) == 0 && lua_istable(L, -1)) {
    lua_pushnil(L);
    lua_setfield(L, -2, "load");
    lua_setfield(L, package + 1, "ffi");
    lua_pushnil(L);
    lua_setfield(L, package + 2, "ffi");
  }
  lua_settop(L, package - 1);
  lua_getglobal(L, "require");
  lua_pushcclosure(L, CheckedRequire, 1);
  lua_setglobal(L, "require");
  lua_pushcfunction(L, SourceDoFile);
  lua_setglobal(L, "dofile");
  lua_pushcfunction(L, SourceLoadFile);
  lua_setglobal(L, "loadfile");
}

// Resolves a dotted name; runs under lua_cpcall so that metamethods reached on the way
// cannot raise into host code. A function found is left in a registry slot.
struct Lookup {
  std::string_view name;
  int ref = LUA_NOREF;
};

int LookupDotted(lua_State* L) {
  auto* lookup = static_cast<Lookup*>(lua_touserdata(L, 1));
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::string_view rest = lookup->name;
  while (true) {
    const size_t dot = rest.find('.');
    const std::string_view part = rest.substr(0, dot);
    if (!lua_istable(L, -1) && !lua_isuserdata(L, -1)) {
      lua_pushnil(L);
      break;
    }
    lua_pushlstring(L, part.data(), part.size());
    lua_gettable(L, -2);
    lua_remove(L, -2);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (lua_type(L, -1) == LUA_TFUNCTION) lookup->ref = luaL_ref(L, LUA_REGISTRYINDEX);
  return 0;
}

void RunLoaded(lua_State* L, int status) {
  if (status != 0) {
    std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    throw ScriptError(text);
  }
  // The chunk on top runs through a protected call with a traceback.
  FunctionRef fn = FunctionRef::FromStack(L, -1);
  lua_pop(L, 1);
  fn.Call();
}

}  // namespace

State::State() : m_anchor(std::make_shared<StateAnchor>()) {
  lua_State* L = luaL_newstate();
  if (L == nullptr) throw ScriptError("cannot create a script state");
  m_anchor->L = L;
  m_anchor->generation = g_next_generation.fetch_add(1);
  m_anchor->state = this;
  luaL_openlibs(L);
  lua_pushlightuserdata(L, this);
  SetRegistryField(L, &kStateKey);
  InstallHostObjects(L);
  lua_pushcfunction(L, CallFrame::Traceback);
  m_anchor->traceback_ref = luaL_ref(L, LUA_REGISTRYINDEX);

  ConfineToFileSource(L);
  WatchForInterrupt(L);
}

State::~State() { Close(); }

void State::Close() {
  lua_State* L = m_anchor->L;
  if (L == nullptr) return;
  // Cleared first: finalizers that run inside lua_close drop references, and those must
  // not reach a state that is going away.
  m_anchor->L = nullptr;
  m_anchor->state = nullptr;
  UnwatchForInterrupt(L);
  m_delegates.clear();
  lua_close(L);
  m_queue.clear();
  FileSource::Dispose();
}

State* State::From(lua_State* L) {
  PushRegistryField(L, &kStateKey);
  auto* state = static_cast<State*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return state;
}

void State::QueueRelease(Reference ref) {
  if (!open()) return;
  m_queue.push_back(std::move(ref));
}

void State::ProcessReleases() {
  // Releases may queue further ones (a delegate's table releasing another delegate).
  while (!m_queue.empty()) {
    std::vector<Reference> batch;
    batch.swap(m_queue);
    batch.clear();
  }
  for (auto it = m_delegates.begin(); it != m_delegates.end();) {
    if (it->second.expired()) it = m_delegates.erase(it);
    else ++it;
  }
}

void State::DoString(std::string_view text, const char* chunk_name) {
  lua_State* L = lua();
  if (L == nullptr) throw ScriptError(Format(kDeadCall, {std::to_string(generation())}));
  // Text only: bytecode (starting with ESC) is refused here, and mode "t" backs it up.
  if (!text.empty() && text[0] == LUA_SIGNATURE[0]) throw ScriptError(Format(kBinaryChunk, {chunk_name}));
  RunLoaded(L, luaL_loadbufferx(L, text.data(), text.size(), chunk_name, "t"));
}

void State::DoFile(const std::string& name) {
  lua_State* L = lua();
  if (L == nullptr) throw ScriptError(Format(kDeadCall, {std::to_string(generation())}));
  auto source = FileSource::Current();
  std::optional<std::string> bytes;
  if (source != nullptr) bytes = source->ReadFile(name);
  if (!bytes) throw ScriptError(CannotOpen(source.get(), name));
  std::string chunk("@");
  chunk += name;
  RunLoaded(L, LoadBytes(L, *bytes, chunk));
}

FunctionRef State::GetFunction(std::string_view name, bool report_miss) {
  lua_State* L = lua();
  if (L == nullptr) return {};
  Lookup lookup{name};
  const int status = lua_cpcall(L, LookupDotted, &lookup);
  if (status != 0) lua_pop(L, 1);
  FunctionRef fn;
  if (lookup.ref != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, lookup.ref);
    luaL_unref(L, LUA_REGISTRYINDEX, lookup.ref);
    fn = FunctionRef::FromStack(L, -1);
    lua_pop(L, 1);
  }
  if (!fn.alive() && report_miss) engine::Log::Error(Format(kNotAFunction, {name}));
  return fn;
}

std::shared_ptr<ScriptDelegate> State::FindDelegate(const void* type_key, const void* function,
                                                    const void* self) {
  auto it = m_delegates.find({type_key, function, self});
  if (it == m_delegates.end()) return nullptr;
  auto found = it->second.lock();
  if (!found) m_delegates.erase(it);
  return found;
}

void State::RememberDelegate(const void* type_key, const std::shared_ptr<ScriptDelegate>& delegate) {
  if (!delegate) return;
  m_delegates[{type_key, delegate->function().identity(), delegate->self().identity()}] = delegate;
}

}  // namespace engine::lua
