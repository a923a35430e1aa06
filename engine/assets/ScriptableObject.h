// A data asset: a type name and its record as JSON, for the code that knows the type.
//
//   auto* config = bundle->LoadAsset<engine::ScriptableObject>("SkillConfig.asset");
//   config->typeName();            // "SkillConfig"
//   config->record()["cooldown"];  // 2.5
//
//   engine::ScriptableObject::RegisterType("SkillConfig", {.afterDeserialize = [](nlohmann::json& r) { ... }});
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  // Serialisation callbacks of a data asset type: afterDeserialize runs on the record when
  // the asset is read, before anyone sees it; beforeSerialize when the bundle builder writes
  // it. Registering a type again replaces its hooks.
  struct Hooks {
    std::function<void(nlohmann::json& record)> afterDeserialize;
    std::function<void(nlohmann::json& record)> beforeSerialize;
  };
  static void RegisterType(const std::string& type_name, Hooks hooks);
  // nullptr for a type without hooks.
  static const Hooks* FindType(std::string_view type_name);

  ScriptableObject(std::string name, std::string type_name, nlohmann::json record)
      : Object(std::move(name)), m_type_name(std::move(type_name)), m_record(std::move(record)) {}

  const std::string& typeName() const { return m_type_name; }
  const nlohmann::json& record() const { return m_record; }

 private:
  std::string m_type_name;
  nlohmann::json m_record;
};

}  // namespace engine
