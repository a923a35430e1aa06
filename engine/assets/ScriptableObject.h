// A data asset: a type name and its record as JSON, for the code that knows the type.
//
//   auto* config = bundle->LoadAsset<engine::ScriptableObject>("SkillConfig.asset");
//   config->typeName();            // "SkillConfig"
//   config->record()["cooldown"];  // 2.5
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
 public:
  ScriptableObject(std::string name, std::string type_name, nlohmann::json record)
      : Object(std::move(name)), m_type_name(std::move(type_name)), m_record(std::move(record)) {}

  const std::string& typeName() const { return m_type_name; }
  const nlohmann::json& record() const { return m_record; }

 private:
  std::string m_type_name;
  nlohmann::json m_record;
};

}  // namespace engine
