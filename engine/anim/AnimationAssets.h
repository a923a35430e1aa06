// The animation asset kinds in bundles and scene data: the decoders installed into the asset
// layer, the lookup of assets named in scene data, and the scene-data form of clip,
// controller and timeline fields (an inline object, an asset name, or null).
//
//   engine::AnimationAssets::Install();        // once at set-up (idempotent)
//   engine::AnimationAssets::SetResolver([](engine::AssetType type, std::string_view name) {
//     return FindLoaded(type, name);             // an object owned elsewhere, or nullptr
//   });
//   scene data: {"type": "Animation", "fields": {"clip": {"name": "Open", "curves": [...]}}}
//               {"type": "Animator", "fields": {"runtimeAnimatorController": "Hero.controller"}}
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/AssetType.h"
#include "engine/core/FieldTraits.h"

namespace engine {

class AnimationAssets {
 public:
  using Resolver = std::function<Object*(AssetType type, std::string_view name)>;

  // Installs the decoders of ".anim", ".controller" and ".playable" entries and registers
  // the animation component types and animatable channels.
  static void Install();
  static void SetResolver(Resolver resolver);

  // Reads an inline asset or finds a named one (a shared copy of it). error names the asset.
  template <class T>
  static std::shared_ptr<T> Read(const nlohmann::json& j, std::string& error);
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_same_v<T, AnimationClip> ||
                                                        std::is_same_v<T, AnimatorController> ||
                                                        std::is_same_v<T, TimelineAsset>>> {
  static nlohmann::json ToJson(const std::shared_ptr<T>& asset, FieldContext&) {
    return asset ? asset->ToJson() : nlohmann::json(nullptr);
  }
  static std::string FromJson(const nlohmann::json& j, std::shared_ptr<T>& asset, FieldContext&) {
    std::string error;
    auto read = AnimationAssets::Read<T>(j, error);
    if (!error.empty()) return error;
    asset = std::move(read);
    return {};
  }
};

}  // namespace engine
