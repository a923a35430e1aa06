/*
 * Keeps two independent static tables keyed by type name, one of hooks and one of readers, so a
 * type may have either, both or neither. RegisterClass in the header stores a reader that fills a
 * T from its record, and MakeTyped finds and runs it.
 */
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

namespace {
std::map<std::string, ScriptableObject::Reader, std::less<>>& Readers() {
  static std::map<std::string, ScriptableObject::Reader, std::less<>> readers;
  return readers;
}
}  // namespace

void ScriptableObject::AddReader(const std::string& type_name, Reader reader) {
  Readers()[type_name] = std::move(reader);
}

std::unique_ptr<ScriptableObject> ScriptableObject::MakeTyped(const std::string& name, const std::string& type_name,
                                                              const nlohmann::json& record, std::string& error,
                                                              bool* typed) {
  auto it = Readers().find(type_name);
  // Lets the caller tell two nullptr results apart: false means the type has no class, true means
  // its reader rejected the record.
  if (typed) *typed = it != Readers().end();
  if (it == Readers().end()) return nullptr;
  std::unique_ptr<ScriptableObject> asset = it->second(record, error);
  if (!asset) {
    error = "data asset of type " + type_name + ": " + error;
    return nullptr;
  }
  // A reader is given only the record, so the name is set here.
  asset->set_name(name);
  return asset;
}

}  // namespace engine
