// A data asset of named sprite sequences. Its stored form is two parallel lists, `_keys` and
// `_values`; `configs` is the working form, rebuilt from them after reading and written back
// into them before writing.
//
//   record: {"_keys": ["idle", "run"], "_values": [{"sprites": ["i0"]}, {"sprites": ["r0", "r1"]}]}
//   auto config = SeqAnimationConfig::FromRecord("Hero.asset", record, error);
//   config->GetDefaultSeqStateName();      // "idle": the first name
//   config->Find("run")->sprites.size();   // 2
//
// In scene data a SeqAnimator's "config" is such a record, an asset name (a data asset of
// type "SeqAnimationConfig", found through SetResolver) or null.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"
#include "ui/SeqAnimStyle.h"

namespace engine {
class ScriptableObject;
}

class SeqAnimationConfig {
 public:
  static constexpr const char* kTypeName = "SeqAnimationConfig";

  std::string name;
  std::vector<std::string> _keys;
  std::vector<SingleSeqAnimationSprites> _values;
  // In the order of `_keys`; a name given twice keeps its first place and its later sprites.
  std::vector<std::pair<std::string, SingleSeqAnimationSprites>> configs;
  std::string defaultSeqStateName;

  const SingleSeqAnimationSprites* Find(std::string_view sequence) const;
  const std::string& GetDefaultSeqStateName() const { return defaultSeqStateName; }

  void OnBeforeSerialize();
  void OnAfterDeserialize();

  // The stored form, `_keys` and `_values` refilled first.
  nlohmann::json ToRecord();
  // nullptr with the reason in error.
  static std::shared_ptr<SeqAnimationConfig> FromRecord(std::string name, const nlohmann::json& record,
                                                        std::string& error);
  static std::shared_ptr<SeqAnimationConfig> FromAsset(const engine::ScriptableObject& asset, std::string& error);

  // Finds a data asset by name for scene data (packaged resources until set; none restores).
  using Resolver = std::function<const engine::ScriptableObject*(std::string_view name)>;
  static void SetResolver(Resolver resolver);
  static std::shared_ptr<SeqAnimationConfig> Resolve(std::string_view name, std::string& error);

  // The data asset type's serialisation callbacks: the record is normalised the same way.
  static void Install();
};

namespace engine {

template <>
struct FieldTraits<std::shared_ptr<SeqAnimationConfig>> {
  static nlohmann::json ToJson(const std::shared_ptr<SeqAnimationConfig>& config, FieldContext&) {
    return config ? config->ToRecord() : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<SeqAnimationConfig>& config, FieldContext&) {
    std::string error;
    std::shared_ptr<SeqAnimationConfig> read;
    if (j.is_null()) {
      config = nullptr;
      return {};
    }
    if (j.is_string())
      read = SeqAnimationConfig::Resolve(j.get<std::string>(), error);
    else
      read = SeqAnimationConfig::FromRecord("", j, error);
    if (!read) return error;
    config = std::move(read);
    return {};
  }
};

}  // namespace engine
