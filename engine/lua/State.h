// One script state: the interpreter, its references' anchor and release queue, running
// text and files, and the cache of delegates made from its functions.
//
//   engine::lua::State state;                  // standard libraries open, layer installed
//   state.DoString("function add(a, b) return a + b end");
//   FunctionRef add = state.GetFunction("add");
//   add.Invoke<double>(1, 2);                  // 3
//   state.Close();                             // add is inert now: alive() is false
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/lua/FunctionRef.h"
#include "engine/lua/LuaConfig.h"
#include "engine/lua/Reference.h"
#include "engine/lua/StateAnchor.h"

struct lua_State;

namespace engine::lua {

class ScriptDelegate;

class State {
 public:
  // Creates the interpreter, opens the standard libraries and installs the layer's
  // internals (host object caches; require, dofile and loadfile reading only through the
  // global file source, with no search paths and no native loading).
  State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State();

  // Closes the interpreter: every reference made from it turns inert, queued releases are
  // dropped and the global file source is disposed. Idempotent.
  void Close();

  lua_State* lua() const { return m_anchor->L; }
  bool open() const { return m_anchor->L != nullptr; }
  uint64_t generation() const { return m_anchor->generation; }
  const std::shared_ptr<StateAnchor>& anchor() const { return m_anchor; }
  // The State owning L (any thread of it), or nullptr.
  static State* From(lua_State* L);

  // -- Releases (main thread) --
  void QueueRelease(Reference ref);
  // Frees every queued release; called once per frame.
  void ProcessReleases();
  size_t queued_releases() const { return m_queue.size(); }

  // -- Running --
  // Runs text (never bytecode) as one chunk. Throws ScriptError.
  void DoString(std::string_view text, const char* chunk_name = kDoStringChunkName);
  // Runs a file found through the global file source, chunk "@" + name. Throws ScriptError.
  void DoFile(const std::string& name);
  // The function at a dotted global name ("GameApp.Update"), or an empty reference; a miss
  // is reported in the engine log when report_miss is set.
  FunctionRef GetFunction(std::string_view name, bool report_miss = true);
  // Calls the function at a dotted global name, results dropped; a missing one is skipped
  // silently. Script errors throw ScriptError.
  template <class... A>
  void CallFunction(std::string_view name, const A&... args) {
    FunctionRef fn = GetFunction(name, false);
    if (fn.alive()) fn.Call(args...);
  }

  // -- Delegate cache: does not keep its entries alive --
  std::shared_ptr<ScriptDelegate> FindDelegate(const void* type_key, const void* function,
                                               const void* self);
  void RememberDelegate(const void* type_key, const std::shared_ptr<ScriptDelegate>& delegate);

 private:
  using DelegateKey = std::tuple<const void*, const void*, const void*>;
  std::shared_ptr<StateAnchor> m_anchor;
  std::vector<Reference> m_queue;
  std::map<DelegateKey, std::weak_ptr<ScriptDelegate>> m_delegates;
};

}  // namespace engine::lua
