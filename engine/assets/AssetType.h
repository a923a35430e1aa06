// The kinds of asset a load can ask for, by value (for handles that store it) or by C++ type.
//
//   bundle->LoadAsset("LoginPanel.prefab", engine::AssetType::GameObject);
//   engine::AssetTypeOf<engine::Sprite>;          // AssetType::Sprite
//   engine::ParseAssetType("SpriteAtlas");        // AssetType::SpriteAtlas
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Gives each loadable kind of asset an enum value and ties that value to a text name and to a C++
// class, all usable at compile time. AssetTypeName maps value to text, ParseAssetType searches the
// same mapping backwards, and the AssetTypeOf specializations map class to value. Forward
// declarations are enough because the classes serve only as template arguments here. A new kind
// needs an enum value, a switch case and, for lookups by class, a specialization.
class TextAsset;
class Texture2D;
class Sprite;
class SpriteAtlas;
class Material;
class ScriptableObject;
class GameObjectTemplate;
class AssetBundleManifest;
class AnimationClip;
class AnimatorController;
class TimelineAsset;

// Values run from 0 without gaps, and ParseAssetType counts up to TimelineAsset; a value added
// after it is not parsed until that loop's bound moves too.
enum class AssetType {
  Any = 0,  // whatever the entry holds, as its natural type
  TextAsset,
  Texture2D,
  Sprite,
  SpriteAtlas,
  Material,
  ScriptableObject,
  GameObject,  // an object template (GameObjectTemplate)
  AssetBundleManifest,
  AnimationClip,
  AnimatorController,  // the scripts' RuntimeAnimatorController
  TimelineAsset,
};

constexpr std::string_view AssetTypeName(AssetType type) {
  switch (type) {
    case AssetType::Any: return "Object";
    case AssetType::TextAsset: return "TextAsset";
    case AssetType::Texture2D: return "Texture2D";
    case AssetType::Sprite: return "Sprite";
    case AssetType::SpriteAtlas: return "SpriteAtlas";
    case AssetType::Material: return "Material";
    case AssetType::ScriptableObject: return "ScriptableObject";
    case AssetType::GameObject: return "GameObject";
    case AssetType::AssetBundleManifest: return "AssetBundleManifest";
    case AssetType::AnimationClip: return "AnimationClip";
    case AssetType::AnimatorController: return "RuntimeAnimatorController";
    case AssetType::TimelineAsset: return "TimelineAsset";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return "Object";
}

// The inverse of AssetTypeName; none for an unknown name.
constexpr std::optional<AssetType> ParseAssetType(std::string_view name) {
  // Matches the names AssetTypeName returns, not the enumerators: "Object" matches at i = 0 and
  // gives Any, while "Any" matches nothing.
  for (int i = 0; i <= static_cast<int>(AssetType::TimelineAsset); ++i) {
    if (AssetTypeName(static_cast<AssetType>(i)) == name) return static_cast<AssetType>(i);
  }
  return std::nullopt;
}

// A class without a specialization gives Any instead of a compile error.
template <class T>
inline constexpr AssetType AssetTypeOf = AssetType::Any;
template <> inline constexpr AssetType AssetTypeOf<TextAsset> = AssetType::TextAsset;
template <> inline constexpr AssetType AssetTypeOf<Texture2D> = AssetType::Texture2D;
template <> inline constexpr AssetType AssetTypeOf<Sprite> = AssetType::Sprite;
template <> inline constexpr AssetType AssetTypeOf<SpriteAtlas> = AssetType::SpriteAtlas;
template <> inline constexpr AssetType AssetTypeOf<Material> = AssetType::Material;
template <> inline constexpr AssetType AssetTypeOf<ScriptableObject> = AssetType::ScriptableObject;
// The one pair whose class and enumerator names differ.
template <> inline constexpr AssetType AssetTypeOf<GameObjectTemplate> = AssetType::GameObject;
template <> inline constexpr AssetType AssetTypeOf<AssetBundleManifest> = AssetType::AssetBundleManifest;
template <> inline constexpr AssetType AssetTypeOf<AnimationClip> = AssetType::AnimationClip;
template <> inline constexpr AssetType AssetTypeOf<AnimatorController> = AssetType::AnimatorController;
template <> inline constexpr AssetType AssetTypeOf<TimelineAsset> = AssetType::TimelineAsset;

}  // namespace engine
