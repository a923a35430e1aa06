// A host callback type with an invocation list, and its trait on the Lua stack.
//
//   Callback<void(int)> cb = [](int n) { ... };      // one host entry
//   cb += other;                                     // appended
//   cb(3);                                           // every entry, in order
//   cb.Remove(other);                                // other's whole list, the last run of it
//   lua: obj.onDone = obj.onDone + function(n) end   -- "+" and "-" on callback objects
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/lua/CallbackBase.h"
#include "engine/lua/ScriptDelegate.h"

namespace engine::lua {

template <class Sig>
class Callback;

// Immutable lists shared between copies: invoking holds its own snapshot, so entries added
// or removed by a running entry take effect from the next invocation.
template <class R, class... A>
class Callback<R(A...)> : public CallbackBase {
 public:
  using Function = std::function<R(A...)>;
  struct Target {
    Function function;
    std::shared_ptr<ScriptDelegate> script;  // set when the entry calls a script function
  };
  using List = std::vector<std::shared_ptr<const Target>>;

  Callback() = default;
  template <class F>
    requires std::is_constructible_v<Function, F> && (!std::is_same_v<std::decay_t<F>, Callback>)
  Callback(F&& function) {  // NOLINT: implicit, like a delegate
    Function f(std::forward<F>(function));
    if (f) m_list = std::make_shared<const List>(List{std::make_shared<const Target>(Target{std::move(f), nullptr})});
  }

  // One entry that calls the script delegate.
  static Callback FromScript(std::shared_ptr<ScriptDelegate> delegate) {
    Callback cb;
    if (!delegate) return cb;
    ScriptDelegate* d = delegate.get();
    Function f = [d](A... args) -> R { return d->template Invoke<R>(args...); };
    cb.m_list = std::make_shared<const List>(
        List{std::make_shared<const Target>(Target{std::move(f), std::move(delegate)})});
    return cb;
  }

  size_t size() const override { return m_list ? m_list->size() : 0; }
  bool empty() const { return size() == 0; }
  explicit operator bool() const { return !empty(); }

  // Calls every entry in order; returns the last result (R{} when empty).
  R operator()(A... args) const {
    // The common case, one script entry, goes straight to the delegate: no counted snapshot,
    // no std::function. That stays safe when the script drops or replaces this callback
    // while it runs, since ScriptDelegate::Invoke reads nothing of itself once the script
    // has started, and nothing here is read after it returns.
    if (const ScriptDelegate* script = lone_script()) return script->template Invoke<R>(args...);
    return InvokeAll(args...);
  }

  Callback& operator+=(const Callback& other) {
    if (other.empty()) return *this;
    List list = m_list ? *m_list : List{};
    list.insert(list.end(), other.m_list->begin(), other.m_list->end());
    m_list = std::make_shared<const List>(std::move(list));
    return *this;
  }
  friend Callback operator+(Callback a, const Callback& b) { return a += b; }

  // Removes other from this list. A lone script entry goes as the first entry with an equal
  // delegate (same function and self table); anything else goes the ordinary way: the last
  // run of entries matching other's whole list. True when something went.
  bool Remove(const Callback& other) {
    if (other.empty() || empty()) return false;
    const List& wanted = *other.m_list;
    if (wanted.size() == 1 && wanted.front()->script) {
      return RemoveFirst([&](const Target& t) { return SameEntry(t, *wanted.front()); });
    }
    const List& list = *m_list;
    if (wanted.size() > list.size()) return false;
    for (size_t start = list.size() - wanted.size() + 1; start-- > 0;) {
      bool match = true;
      for (size_t i = 0; i < wanted.size() && match; ++i) match = SameEntry(*list[start + i], *wanted[i]);
      if (!match) continue;
      List rest(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(start));
      rest.insert(rest.end(), list.begin() + static_cast<std::ptrdiff_t>(start + wanted.size()), list.end());
      m_list = rest.empty() ? nullptr : std::make_shared<const List>(std::move(rest));
      return true;
    }
    return false;
  }
  // Equal lists: entry by entry the same host entry or an equal script delegate.
  bool Equals(const Callback& other) const {
    if (m_list == other.m_list) return true;
    if (size() != other.size()) return false;
    for (size_t i = 0; i < size(); ++i) {
      if (!SameEntry(*(*m_list)[i], *(*other.m_list)[i])) return false;
    }
    return true;
  }
  // Removes the first script entry calling that function (its lua_topointer identity).
  bool RemoveFunction(const void* function_identity) {
    return RemoveFirst([&](const Target& t) { return t.script && t.script->Holds(function_identity); });
  }

  // The delegate when the whole list is one script entry (what a call runs directly), else
  // nullptr.
  const ScriptDelegate* lone_script() const {
    const List* list = m_list.get();
    return list != nullptr && list->size() == 1 ? list->front()->script.get() : nullptr;
  }

  // The script delegate of entry i, or nullptr.
  std::shared_ptr<ScriptDelegate> script(size_t i = 0) const {
    return i < size() ? (*m_list)[i]->script : nullptr;
  }

 private:
  // Every entry of a snapshot of the list: entries added or removed meanwhile take effect
  // from the next invocation, and the snapshot keeps each running entry alive.
  R InvokeAll(A... args) const {
    std::shared_ptr<const List> list = m_list;
    if constexpr (std::is_void_v<R>) {
      if (list) {
        for (const auto& t : *list) t->function(args...);
      }
    } else {
      R result{};
      if (list) {
        for (const auto& t : *list) result = t->function(args...);
      }
      return result;
    }
  }

  static bool SameEntry(const Target& a, const Target& b) {
    return &a == &b || (a.script && b.script && *a.script == *b.script);
  }

  template <class Match>
  bool RemoveFirst(Match&& match) {
    if (!m_list) return false;
    for (size_t i = 0; i < m_list->size(); ++i) {
      if (match(*(*m_list)[i])) {
        List list = *m_list;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        m_list = list.empty() ? nullptr : std::make_shared<const List>(std::move(list));
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<const List> m_list;
};

}  // namespace engine::lua
