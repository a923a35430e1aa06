/*
 * Converts named sprite sequences between their stored JSON record and the ordered list used for
 * lookups. Reading fills the two parallel lists and then merges them into `configs`; writing goes
 * the other way, so `configs` is what counts and the lists are only a staging area. Assets found
 * by name pass through a type check and then the same reader. The before-write hook sends a record
 * through both directions, which leaves it in the form a later read would produce.
 */
#include "ui/SeqAnimationConfig.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Log.h"

namespace {

// Records hold no references to scene objects.
class NoReferences : public engine::FieldContext {
 public:
  // A reference is written as null without complaint, while reading one fails with an error.
  nlohmann::json WriteReference(const engine::Object*) override { return nullptr; }
  engine::Object* ReadReference(const nlohmann::json&, std::string& error) override {
    error = "no object references in a data asset";
    return nullptr;
  }
};

SeqAnimationConfig::Resolver& TheResolver() {
  // Built on first use, so SetResolver works even when called during the static initialisation of
  // another source file.
  static SeqAnimationConfig::Resolver resolver;
  return resolver;
}

}  // namespace

// A linear search for the exact name, giving null if it is unknown. The pointer leads into
// `configs` and is good only until that list is next changed or rebuilt.
const SingleSeqAnimationSprites* SeqAnimationConfig::Find(std::string_view sequence) const {
  for (const auto& [key, sprites] : configs)
    if (key == sequence) return &sprites;
  return nullptr;
}

void SeqAnimationConfig::OnBeforeSerialize() {
  // Both lists are emptied and refilled in step, so index i of one belongs to index i of the
  // other. Anything placed in them directly and not in `configs` is lost.
  _keys.clear();
  _values.clear();
  for (const auto& [key, sprites] : configs) {
    _keys.push_back(key);
    _values.push_back(sprites);
  }
}

void SeqAnimationConfig::OnAfterDeserialize() {
  configs.clear();
  // Entries beyond the shorter list have no partner and are dropped: three keys with two values
  // give two sequences.
  const size_t count = std::min(_keys.size(), _values.size());
  for (size_t i = 0; i < count; ++i) {
    // The list is searched instead of using a map because the order matters: the first name
    // becomes the default. Keys idle, run, idle with values A, B, C give idle with C, then run
    // with B, and the default is idle.
    auto same = std::find_if(configs.begin(), configs.end(), [&](const auto& c) { return c.first == _keys[i]; });
    if (same == configs.end()) {
      configs.emplace_back(_keys[i], _values[i]);
      continue;
    }
    engine::Log::Warning("SeqAnimationConfig '" + name + "': sequence '" + _keys[i] +
                         "' is given twice; the later sprites are used");
    same->second = _values[i];
  }
  defaultSeqStateName = configs.empty() ? std::string() : configs.front().first;
}

nlohmann::json SeqAnimationConfig::ToRecord() {
  OnBeforeSerialize();
  NoReferences ctx;
  return {{"_keys", _keys}, {"_values", engine::FieldTraits<std::vector<SingleSeqAnimationSprites>>::ToJson(_values, ctx)}};
}

std::shared_ptr<SeqAnimationConfig> SeqAnimationConfig::FromRecord(std::string name, const nlohmann::json& record,
                                                                   std::string& error) {
  if (!record.is_object()) {
    error = "SeqAnimationConfig '" + name + "': an object with _keys and _values expected";
    return nullptr;
  }
  auto config = std::make_shared<SeqAnimationConfig>();
  // The parameter is moved from here, so the messages further down must use config->name.
  config->name = std::move(name);
  NoReferences ctx;
  std::string why;
  // A missing list is no error and stays empty, so an empty object gives a config without
  // sequences and with an empty default name.
  if (auto keys = record.find("_keys"); keys != record.end())
    why = engine::FieldTraits<std::vector<std::string>>::FromJson(*keys, config->_keys, ctx);
  // Skipped once the keys have failed, so the first reason is the one reported.
  if (auto values = record.find("_values"); why.empty() && values != record.end())
    why = engine::FieldTraits<std::vector<SingleSeqAnimationSprites>>::FromJson(*values, config->_values, ctx);
  if (!why.empty()) {
    error = "SeqAnimationConfig '" + config->name + "': " + why;
    return nullptr;
  }
  // Has to wait until both lists are read, since it pairs them up; until then Find would see
  // nothing.
  config->OnAfterDeserialize();
  return config;
}

std::shared_ptr<SeqAnimationConfig> SeqAnimationConfig::FromAsset(const engine::ScriptableObject& asset,
                                                                  std::string& error) {
  // Checked before reading because FromRecord accepts any object, even one with neither list. An
  // asset of another type would otherwise pass as an empty config.
  if (asset.typeName() != kTypeName) {
    error = "'" + asset.name() + "' is a " + asset.typeName() + ", not a " + kTypeName;
    return nullptr;
  }
  return FromRecord(asset.name(), asset.record(), error);
}

void SeqAnimationConfig::SetResolver(Resolver resolver) { TheResolver() = std::move(resolver); }

std::shared_ptr<SeqAnimationConfig> SeqAnimationConfig::Resolve(std::string_view name, std::string& error) {
  // A resolver that is set replaces the packaged resources completely; if it returns null, they
  // are not tried as well.
  const engine::ScriptableObject* asset =
      TheResolver() ? TheResolver()(name) : engine::Resources::Load<engine::ScriptableObject>(name);
  if (asset == nullptr) {
    error = "SeqAnimationConfig '" + std::string(name) + "' not found";
    return nullptr;
  }
  return FromAsset(*asset, error);
}

void SeqAnimationConfig::Install() {
  // Written through the working form, so the record read back is the one written. Reading
  // rebuilds `configs` where the asset is turned into a config (FromAsset), with its name.
  const auto before_write = [](nlohmann::json& record) {
    std::string error;
    // Keys ["a", "a"] with values [X, Y] are written as ["a"] with [Y], and fields other than the
    // two lists disappear. A record that cannot be read is left as it was, and the reason is
    // dropped.
    if (auto config = FromRecord("(being written)", record, error)) record = config->ToRecord();
  };
  engine::ScriptableObject::RegisterType(kTypeName, {.afterDeserialize = nullptr, .beforeSerialize = before_write});
}
