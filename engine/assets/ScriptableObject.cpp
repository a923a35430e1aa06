#include "engine/assets/ScriptableObject.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ScriptableObject::Hooks, std::less<>>& Types() {
  static std::map<std::string, ScriptableObject::Hooks, std::less<>> types;
  return types;
}
}  // namespace

void ScriptableObject::RegisterType(const std::string& type_name, Hooks hooks) { Types()[type_name] = std::move(hooks); }

const ScriptableObject::Hooks* ScriptableObject::FindType(std::string_view type_name) {
  auto it = Types().find(type_name);
  return it == Types().end() ? nullptr : &it->second;
}

}  // namespace engine
