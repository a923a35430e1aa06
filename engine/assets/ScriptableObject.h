// A data asset: a type name and its record as JSON, for the code that knows the type.
//
//   auto* config = bundle->LoadAsset<engine::ScriptableObject>("SkillConfig.asset");
//   config->typeName();            // "SkillConfig"
//   config->record()["cooldown"];  // 2.5
//
//   engine::ScriptableObject::RegisterType("SkillConfig", {.afterDeserialize = [](nlohmann::json& r) { ... }});
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Record.h"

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

  // Typed data assets: T (derived from ScriptableObject, default-constructible, with a
  // static DescribeFields(RecordFields<T>&)) is what an ".asset" of type_name loads as, its
  // record read field by field (unknown fields and bad values fail the load).
  template <class T>
  static void RegisterClass(const std::string& type_name);
  // The typed asset of type_name read from record; nullptr when the type has no class.
  // error says what is wrong with the record.
  using Reader = std::function<std::unique_ptr<ScriptableObject>(const nlohmann::json& record, std::string& error)>;
  static std::unique_ptr<ScriptableObject> MakeTyped(const std::string& name, const std::string& type_name,
                                                     const nlohmann::json& record, std::string& error,
                                                     bool* typed);

 protected:
  explicit ScriptableObject(std::string type_name) : Object(""), m_type_name(std::move(type_name)) {}

 private:
  static void AddReader(const std::string& type_name, Reader reader);

  std::string m_type_name;
  nlohmann::json m_record;
};

namespace detail {
// Data assets name other assets, never objects of a scene.
class DataAssetContext final : public FieldContext {
 public:
  nlohmann::json WriteReference(const Object*) override { return nullptr; }
  Object* ReadReference(const nlohmann::json& value, std::string& error) override {
    if (!value.is_null()) error = "a data asset cannot refer to scene objects";
    return nullptr;
  }
};
}  // namespace detail

template <class T>
void ScriptableObject::RegisterClass(const std::string& type_name) {
  static_assert(std::is_base_of_v<ScriptableObject, T>);
  AddReader(type_name, [type_name](const nlohmann::json& record, std::string& error) -> std::unique_ptr<ScriptableObject> {
    auto asset = std::make_unique<T>();
    asset->m_type_name = type_name;
    asset->m_record = record;
    detail::DataAssetContext ctx;
    error = RecordFields<T>::Get().FromJson(record, *asset, ctx);
    if (!error.empty()) return nullptr;
    // A type that derives state from its fields checks it here.
    if constexpr (requires(T& t, std::string& e) { { t.AfterRead(e) } -> std::same_as<bool>; }) {
      if (!asset->AfterRead(error)) return nullptr;
    }
    return asset;
  });
}

}  // namespace engine
