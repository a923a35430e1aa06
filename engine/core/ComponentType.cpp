/*
 * Keeps one entry per component type in a process-wide registry and finds types, fields and
 * methods by name. Of<T>() has Make create the entry under an internal name on first use, and
 * Rename later adds the script-visible name to the same index. AddField and AddMethod fill the
 * entry; lookups start at the type itself and climb m_base, so a derived type's entries win over
 * its base's.
 */
#include "engine/core/ComponentType.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

struct Registry {
  std::vector<std::unique_ptr<ComponentType>> types;
  // Points into types, which owns the entries, so one entry may be indexed under several names.
  // std::less<> lets Find search with a string_view without building a std::string.
  std::map<std::string, ComponentType*, std::less<>> by_name;
};

Registry& TheRegistry() {
  // Built on first use, so types registered during static initialisation elsewhere find it ready.
  static Registry registry;
  return registry;
}

}  // namespace

ComponentType& ComponentType::Make(const std::type_info& type, Factory factory, bool is_behaviour,
                                   bool start, bool update, bool late_update) {
  Registry& registry = TheRegistry();
  std::unique_ptr<ComponentType> entry(new ComponentType());
  // Until registered, a type is known by its mangled C++ name: enough for copies
  // (Instantiate writes and reads the tree through this registry), never in scene files.
  entry->m_name = std::string("cpp:") + type.name();
  entry->m_factory = factory;
  entry->m_is_behaviour = is_behaviour;
  entry->m_overrides_start = start;
  entry->m_overrides_update = update;
  entry->m_overrides_late_update = late_update;
  // Stays valid after the move below and when types grows: only the unique_ptr moves, not the
  // entry.
  ComponentType& ref = *entry;
  registry.by_name[ref.m_name] = &ref;
  registry.types.push_back(std::move(entry));
  return ref;
}

ComponentType& ComponentType::Rename(ComponentType& type, std::string name) {
  Registry& registry = TheRegistry();
  if (type.m_registered && type.m_name == name) return type;
  auto it = registry.by_name.find(name);
  // A name that already leads to this same type may be taken again; only another type's name is
  // refused.
  if (it != registry.by_name.end() && it->second != &type) {
    Log::Error("component type name '" + name + "' is already registered for another type");
    return type;
  }
  // The internal name stays indexed too: copies made before the registration still resolve.
  type.m_name = std::move(name);
  type.m_registered = true;
  registry.by_name[type.m_name] = &type;
  return type;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  EnsureBuiltins();
  Registry& registry = TheRegistry();
  auto it = registry.by_name.find(name);
  return it == registry.by_name.end() ? nullptr : it->second;
}

void ComponentType::EnsureBuiltins() {
  // A plain flag, not a static initialiser: registering goes through Of<T>() and may come
  // back here.
  static bool done = false;
  if (done) return;
  // Set before the registrations, so that a nested call returns at once instead of recursing.
  done = true;
  Transform::RegisterComponentType();
  RectTransform::RegisterComponentType();
}

ComponentType& ComponentType::AddField(
    std::string name, std::function<nlohmann::json(const Component&, FieldContext&)> read,
    std::function<std::string(Component&, const nlohmann::json&, FieldContext&)> write) {
  // A redefined field is replaced in place and keeps its position in the order Fields() returns.
  for (FieldInfo& f : m_fields) {
    if (f.name == name) {
      f.read = std::move(read);
      f.write = std::move(write);
      return *this;
    }
  }
  // Growing m_fields can move its elements, so pointers from FindField or Fields() do not outlive
  // a later AddField.
  m_fields.push_back({std::move(name), std::move(read), std::move(write)});
  return *this;
}

ComponentType& ComponentType::AddMethod(MethodInfo method) {
  for (MethodInfo& m : m_methods) {
    if (m.name == method.name) {
      m = std::move(method);
      return *this;
    }
  }
  m_methods.push_back(std::move(method));
  return *this;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  EnsureBuiltins();
  for (const ComponentType* t = this; t != nullptr; t = t->m_base)
    for (const FieldInfo& f : t->m_fields)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view name) const {
  EnsureBuiltins();
  for (const ComponentType* t = this; t != nullptr; t = t->m_base)
    for (const MethodInfo& m : t->m_methods)
      if (m.name == name) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> ComponentType::Fields() const {
  EnsureBuiltins();
  std::vector<const ComponentType*> chain;
  for (const ComponentType* t = this; t != nullptr; t = t->m_base) chain.push_back(t);
  // With base fields a, b and derived fields b, c the result is a, derived b, c: FindField("b")
  // finds the derived entry first, so the base's b is skipped.
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->m_fields)
      // A derived type's field of the same name hides the base's.
      if (FindField(f.name) == &f) out.push_back(&f);
  return out;
}

// Only the nearest callback runs; a type with its own must call its base's itself if both are
// needed.
void ComponentType::RunAfterDeserialize(Component& c) const {
  for (const ComponentType* t = this; t != nullptr; t = t->m_base)
    if (t->m_after_deserialize) return t->m_after_deserialize(c);
}

void ComponentType::RunBeforeSerialize(Component& c) const {
  for (const ComponentType* t = this; t != nullptr; t = t->m_base)
    if (t->m_before_serialize) return t->m_before_serialize(c);
}

}  // namespace engine
