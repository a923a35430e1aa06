// The animation asset kinds: decoders, the lookup by name, and component registration.
#include "engine/anim/AnimationAssets.h"

#include <utility>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Resources.h"

namespace engine {

namespace {

// Function-local static: it is built on the first call, so it doesn't depend on the start-up order
// of other files. The reference lets SetResolver replace the lookup that Read uses.
AnimationAssets::Resolver& TheResolver() {
  // Packaged resources by default; the asset layer installs its own lookup.
  static AnimationAssets::Resolver resolver = [](AssetType type, std::string_view name) {
    return Resources::Load(name, type);
  };
  return resolver;
}

template <class T>
AssetDecoder::Decoder DecoderOf() {
  return [](const std::string& name, std::span<const uint8_t> bytes, std::string& error) -> std::unique_ptr<Object> {
    // The null callback and false turn off parse exceptions: bad text comes back as a discarded
    // value, which the next check turns into an error text.
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) {
      error = "'" + name + "' is not valid JSON";
      return nullptr;
    }
    std::shared_ptr<T> asset = T::FromJson(doc, name, error);
    if (!asset) return nullptr;
    // The decoder hands out sole ownership: a fresh copy, not the shared one.
    auto owned = std::make_unique<T>();
    asset->CopyTo(*owned);
    return owned;
  };
}

}  // namespace

void AnimationAssets::SetResolver(Resolver resolver) {
  // An empty resolver is replaced by a lookup that finds nothing, so Read reports "not found"
  // instead of calling an empty std::function. It does not bring back the Resources default.
  TheResolver() = resolver ? std::move(resolver) : [](AssetType, std::string_view) -> Object* { return nullptr; };
}

template <class T>
std::shared_ptr<T> AnimationAssets::Read(const nlohmann::json& j, std::string& error) {
  // Null is a valid "no asset": the result is nullptr with error left untouched. Callers must
  // therefore tell failure by error, as FieldTraits does, and not by the pointer.
  if (j.is_null()) return nullptr;
  if (j.is_object()) {
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "inline";
    return T::FromJson(j, name, error);
  }
  if (!j.is_string()) {
    error = "an inline asset (object), an asset name or null expected";
    return nullptr;
  }
  const std::string name = j.get<std::string>();
  const AssetType type = AssetTypeOf<T>;
  // The cast gives null both for a missing object and for one of another class, so both end as
  // "not found".
  auto* found = dynamic_cast<T*>(TheResolver()(type, name));
  if (found == nullptr) {
    error = std::string(AssetTypeName(type)) + " '" + name + "' not found";
    return nullptr;
  }
  // The found object stays with its owner; the caller gets its own copy, which outlives an unload
  // of the original.
  return found->Copy();
}

// The template's body is in this file, so each asset type that the header's FieldTraits accepts
// must be instantiated here, or its users fail to link.
template std::shared_ptr<AnimationClip> AnimationAssets::Read<AnimationClip>(const nlohmann::json&, std::string&);
template std::shared_ptr<AnimatorController> AnimationAssets::Read<AnimatorController>(const nlohmann::json&,
                                                                                       std::string&);
template std::shared_ptr<TimelineAsset> AnimationAssets::Read<TimelineAsset>(const nlohmann::json&, std::string&);

void AnimationAssets::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  AssetDecoder::SetDecoder(BundleEntryKind::AnimationClip, DecoderOf<AnimationClip>());
  AssetDecoder::SetDecoder(BundleEntryKind::AnimatorController, DecoderOf<AnimatorController>());
  AssetDecoder::SetDecoder(BundleEntryKind::Timeline, DecoderOf<TimelineAsset>());
  AnimatedProperties::RegisterBuiltins();
  Animation::RegisterComponentType();
  Animator::RegisterComponentType();
  PlayableDirector::RegisterComponentType();
}

}  // namespace engine
