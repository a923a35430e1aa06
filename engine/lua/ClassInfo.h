// What the binding layer knows of one host class, process-wide.
//
//   ClassInfo& info = ClassOf<Tweener>();
//   info.name;                        // "Tweener" once registered
//   info.DerivesFrom(ClassOf<Base>()); // true when registered with that base
#pragma once

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine::lua {

// Filled identically by every registration (Module::Class) in every state; the per-state
// parts (metatable, member table, class table) live in each state's registry under the
// addresses of the *_key members.
struct ClassInfo {
  ClassInfo(std::type_index t, bool object, bool (*holds_object)(const engine::Object*) = nullptr)
      : type(t), is_object(object), holds(holds_object) {}
  ClassInfo(const ClassInfo&) = delete;
  ClassInfo& operator=(const ClassInfo&) = delete;

  std::type_index type;
  std::string name;                   // script name
  std::string full_name;              // dotted, with its modules
  const ClassInfo* base = nullptr;    // registered base, or none
  bool is_object;                     // derives engine::Object: boxes hold a handle
  // Plain classes: turns a pointer of this class into one of the registered base.
  void* (*to_base)(void*) = nullptr;
  // Object classes: whether an object is one of this class (its own or a derived type).
  bool (*holds)(const engine::Object*);

  char metatable_key = 0;
  char members_key = 0;
  char meta_key = 0;
  char class_table_key = 0;

  bool DerivesFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c != nullptr; c = c->base) {
      if (c == &other) return true;
    }
    return false;
  }
};

// The class registered for a dynamic type, or nullptr.
ClassInfo* FindClass(std::type_index type);
// Makes info findable by its type (registration does this).
void RememberClass(ClassInfo& info);
// Every class made findable so far, in no particular order.
template <class F>
void ForEachClass(F&& f);
// A type's own name without namespaces ("Tweener" for Pelkar::UI::Tweener), from its
// mangled name (type_index::name()).
std::string ShortTypeName(const char* mangled);

namespace detail {
// Out of line: inlined, the first-use construction would be scheduled into every adapter
// that asks for a class.
template <class T>
[[gnu::noinline, gnu::cold]] ClassInfo MakeClassInfo() {
  if constexpr (std::is_base_of_v<engine::Object, T>) {
    return ClassInfo(typeid(T), true, [](const engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
  } else {
    return ClassInfo(typeid(T), false);
  }
}
const std::vector<ClassInfo*>& RememberedClasses();
}  // namespace detail

template <class F>
void ForEachClass(F&& f) {
  for (ClassInfo* info : detail::RememberedClasses()) f(*info);
}

template <class T>
ClassInfo& ClassOf() {
  static ClassInfo info = detail::MakeClassInfo<T>();
  return info;
}

}  // namespace engine::lua
