// The registry of component types: script-visible name, factory, fields for scene data, and
// methods callable by name.
//
//   engine::ComponentType::Register<TimelineLuaBridge>("TimelineLuaBridge")
//       .Method("CallLuaFunc", &TimelineLuaBridge::CallLuaFunc);   // void(const std::string&)
//   engine::ComponentType::Register<Mover>("Mover")
//       .Field("speed", &Mover::speed)                              // float
//       .Method("Stop", &Mover::Stop);                              // void(), for Invoke
//   engine::ComponentType::Find("Mover")->Create();                 // a new, unattached Mover
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "engine/core/TreeChanges.h"

namespace engine {

class Behaviour;
class Component;

struct FieldInfo {
  std::string name;
  // Empty for an input-only field.
  std::function<nlohmann::json(const Component&, FieldContext&)> read;
  // An empty text on success, else what is wrong with the value; the field is then unchanged.
  std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> write;
};

struct MethodInfo {
  std::string name;
  bool takes_text = false;  // false: a method without arguments (the text is ignored)
  std::function<void(Component&, const std::string&)> call;
};

namespace detail {
// Finds out at compile time which callbacks a behaviour type overrides, so the player keeps
// only those in its per-frame lists. A friend of Behaviour: an override it cannot see (a
// private or protected one) counts as an override.
struct CallbackProbe {
  template <class T>
  static constexpr bool OverridesStart();
  template <class T>
  static constexpr bool OverridesUpdate();
  template <class T>
  static constexpr bool OverridesLateUpdate();
};
}  // namespace detail

class ComponentType {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  ComponentType(const ComponentType&) = delete;
  ComponentType& operator=(const ComponentType&) = delete;

  // The entry of T, made on first use (with a factory when T is default-constructible).
  template <class T>
  static ComponentType& Of();
  // Gives T its script-visible name; the name must not belong to another type (an error is
  // logged and the old owner keeps it). Calling it again for T is harmless.
  template <class T>
  static ComponentType& Register(std::string name);
  // By script-visible name, or by the internal name of an unregistered type.
  static const ComponentType* Find(std::string_view name);

  const std::string& name() const { return m_name; }
  bool registered() const { return m_registered; }
  // A new component, not attached to any game object; nullptr without a factory.
  std::unique_ptr<Component> Create() const { return m_factory ? m_factory() : nullptr; }
  bool IsBehaviour() const { return m_is_behaviour; }
  bool overridesStart() const { return m_overrides_start; }
  bool overridesUpdate() const { return m_overrides_update; }
  bool overridesLateUpdate() const { return m_overrides_late_update; }
  const ComponentType* base() const { return m_base; }

  // -- Registration -------------------------------------------------------------------

  // The fields and methods of B's entry count for this type too (looked up after its own).
  template <class B>
  ComponentType& Base() {
    m_base = &Of<B>();
    return *this;
  }

  // Components AddComponent puts on the object first when it has none of that type (or of
  // a type derived from it).
  template <class R>
  ComponentType& Requires() {
    m_requires.push_back(&Of<R>());
    return *this;
  }
  // At most one per object: a second AddComponent logs an error and adds nothing.
  ComponentType& DisallowMultiple() {
    m_disallow_multiple = true;
    return *this;
  }
  const std::vector<const ComponentType*>& requiredTypes() const { return m_requires; }
  bool disallowMultiple() const { return m_disallow_multiple; }
  // Whether this type is other or derives from it.
  bool IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t != nullptr; t = t->m_base)
      if (t == &other) return true;
    return false;
  }

  // A data member. A field of the same name replaces the old one.
  template <class T, class V>
  ComponentType& Field(std::string name, V T::*member) {
    return AddField(
        std::move(name),
        [member](const Component& c, FieldContext& ctx) {
          return FieldTraits<V>::ToJson(static_cast<const T&>(c).*member, ctx);
        },
        [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
          V v{};
          std::string error = FieldTraits<V>::FromJson(j, v, ctx);
          if (error.empty()) static_cast<T&>(c).*member = std::move(v);
          TreeChanges::Note();
          return error;
        });
  }

  // A value read and written through functions (Transform's placement, for instance).
  template <class V, class Get, class Set>
  ComponentType& Property(std::string name, Get get, Set set) {
    return AddField(
        std::move(name),
        [get](const Component& c, FieldContext& ctx) { return FieldTraits<V>::ToJson(get(c), ctx); },
        [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
          V v{};
          std::string error = FieldTraits<V>::FromJson(j, v, ctx);
          if (error.empty()) set(c, std::move(v));
          return error;
        });
  }

  // A value scene data may set but copies never write (another spelling of a field, such
  // as Euler angles for a rotation).
  template <class V, class Set>
  ComponentType& InputProperty(std::string name, Set set) {
    return AddField(std::move(name), nullptr,
                    [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                      V v{};
                      std::string error = FieldTraits<V>::FromJson(j, v, ctx);
                      if (error.empty()) set(c, std::move(v));
                      return error;
                    });
  }

  // Methods callable by name: with one text argument (SendMessage, timeline signals,
  // animation events, native messages) or without arguments (Invoke, and SendMessage too).
  template <class T>
  ComponentType& Method(std::string name, void (T::*fn)(const std::string&)) {
    return AddMethod({std::move(name), true,
                      [fn](Component& c, const std::string& s) { (static_cast<T&>(c).*fn)(s); }});
  }
  template <class T>
  ComponentType& Method(std::string name, void (T::*fn)(std::string)) {
    return AddMethod({std::move(name), true,
                      [fn](Component& c, const std::string& s) { (static_cast<T&>(c).*fn)(s); }});
  }
  template <class T>
  ComponentType& Method(std::string name, void (T::*fn)()) {
    return AddMethod(
        {std::move(name), false, [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
  }

  // Serialisation callbacks: run by the scene-data reader once every field of the document
  // is set and before anything wakes, and by the writer before it reads the fields. A type
  // without its own takes its base's.
  template <class T>
  ComponentType& AfterDeserialize(void (T::*fn)()) {
    m_after_deserialize = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  template <class T>
  ComponentType& BeforeSerialize(void (T::*fn)()) {
    m_before_serialize = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  void RunAfterDeserialize(Component& c) const;
  void RunBeforeSerialize(Component& c) const;

  // -- Lookup (own entries first, then the base's) -------------------------------------

  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // Every field, the base's first: the order scene data applies them in.
  std::vector<const FieldInfo*> Fields() const;

 private:
  ComponentType() = default;

  ComponentType& AddField(std::string name,
                          std::function<nlohmann::json(const Component&, FieldContext&)> read,
                          std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> write);
  ComponentType& AddMethod(MethodInfo method);
  // Keeps the entry alive for the process and indexes it under its internal name.
  static ComponentType& Make(const std::type_info& type, Factory factory, bool is_behaviour,
                             bool start, bool update, bool late_update);
  static ComponentType& Rename(ComponentType& type, std::string name);
  static void EnsureBuiltins();

  std::string m_name;
  bool m_registered = false;
  Factory m_factory = nullptr;
  bool m_is_behaviour = false;
  bool m_overrides_start = false;
  bool m_overrides_update = false;
  bool m_overrides_late_update = false;
  const ComponentType* m_base = nullptr;
  std::vector<const ComponentType*> m_requires;
  bool m_disallow_multiple = false;
  std::vector<FieldInfo> m_fields;
  std::vector<MethodInfo> m_methods;
  std::function<void(Component&)> m_after_deserialize;
  std::function<void(Component&)> m_before_serialize;
};

// -- Template definitions -------------------------------------------------------------

template <class T>
ComponentType& ComponentType::Of() {
  static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
  static ComponentType& type = [] () -> ComponentType& {
    Factory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      factory = [] { return std::unique_ptr<Component>(new T()); };
    constexpr bool is_behaviour = std::is_base_of_v<Behaviour, T>;
    if constexpr (is_behaviour) {
      return Make(typeid(T), factory, true, detail::CallbackProbe::OverridesStart<T>(),
                  detail::CallbackProbe::OverridesUpdate<T>(),
                  detail::CallbackProbe::OverridesLateUpdate<T>());
    } else {
      return Make(typeid(T), factory, false, false, false, false);
    }
  }();
  return type;
}

template <class T>
ComponentType& ComponentType::Register(std::string name) {
  return Rename(Of<T>(), std::move(name));
}

}  // namespace engine
