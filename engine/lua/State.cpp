// One script state: the interpreter, its references' anchor and release queue, running
// text and files, and the cache of delegates made from its functions.
#include "engine/lua/State.h"

#include <atomic>
#include <optional>

#include "engine/core/Log.h"
#include "engine/lua/FileSource.h"
#include "engine/lua/HostObject.h"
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

// package.loaders entry: module "a.b" is the file "a/b" of the global file source.
int FileSourceSearcher(lua_State* L) {
  const char* module = luaL_checkstring(L, 1);
  int status = 0;  // 0 loaded, 1 not found (text on top), 2 load error (text on top)
  Protect(L, "require", [&] {
    std::string path = module;
    for (char& c : path) {
      if (c == '.') c = kModuleSeparator;
    }
    auto source = FileSource::Current();
    if (source == nullptr) {
      std::string text("\n\t");
      text += kNoFileSource;
      lua_pushlstring(L, text.data(), text.size());
      status = 1;
      return 0;
    }
    std::optional<std::string> bytes = source->ReadFile(path);
    if (!bytes) {
      std::string text("\n\t");
      text += source->NotFoundText(path);
      lua_pushlstring(L, text.data(), text.size());
      status = 1;
      return 0;
    }
    std::string chunk("@");
    chunk += FileNameOf(path);
    if (LoadBytes(L, *bytes, chunk) != 0) {
      std::string text("error loading module '");
      text.append(module).append("' from file '").append(chunk, 1).append("':\n\t");
      lua_pushlstring(L, text.data(), text.size());
      lua_insert(L, -2);
      lua_concat(L, 2);
      status = 2;
    }
    return 0;
  });
  if (status == 2) return lua_error(L);
  return 1;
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

  // The file source searcher goes right after the preload searcher.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  const int n = static_cast<int>(lua_objlen(L, -1));
  for (int i = n; i >= 2; --i) {
    lua_rawgeti(L, -1, i);
    lua_rawseti(L, -2, i + 1);
  }
  lua_pushcfunction(L, FileSourceSearcher);
  lua_rawseti(L, -2, 2);
  lua_pop(L, 2);
}

State::~State() { Close(); }

void State::Close() {
  lua_State* L = m_anchor->L;
  if (L == nullptr) return;
  // Cleared first: finalizers that run inside lua_close drop references, and those must
  // not reach a state that is going away.
  m_anchor->L = nullptr;
  m_anchor->state = nullptr;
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
  if (source == nullptr) throw ScriptError(std::string(kCannotOpen) + name + ": " + std::string(kNoFileSource));
  std::optional<std::string> bytes = source->ReadFile(name);
  if (!bytes) throw ScriptError(std::string(kCannotOpen) + source->NotFoundText(name));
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
