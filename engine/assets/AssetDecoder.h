// Turning an entry's stored bytes into an asset object, shared by bundles and the packaged
// resources, plus the file-name rules that pick an entry's kind.
//
//   auto kind = engine::AssetDecoder::KindOfFileName("icons.spriteatlas");  // SpriteAtlas
//   std::string error;
//   auto obj = engine::AssetDecoder::Decode(kind, engine::AssetType::Any, "icons", bytes,
//                                           resolve_texture, error);        // nullptr: error
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetType.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteAtlas;
class Texture2D;

class AssetDecoder {
 public:
  // Finds the texture a material names (nullptr when there is none).
  using TextureResolver = std::function<Texture2D*(std::string_view name)>;

  // ".png" texture, ".spriteatlas" atlas, ".mat" material, ".asset" data asset, ".prefab"
  // object template; anything else is text or bytes.
  static BundleEntryKind KindOfFileName(std::string_view file_name);
  // The type Any resolves to.
  static AssetType NaturalType(BundleEntryKind kind);
  // Whether an entry of kind can be loaded as type. Sprites come from textures (the whole
  // picture) and TextAssets from every kind stored as its source file (all but atlases and
  // the manifest).
  static bool Yields(BundleEntryKind kind, AssetType type);

  // Decodes; type must be one Yields accepts and not Sprite from a texture (the loaders
  // make that sprite from the loaded texture). The object is named name.
  static std::unique_ptr<Object> Decode(BundleEntryKind kind, AssetType type, const std::string& name,
                                        std::span<const uint8_t> bytes, const TextureResolver& resolve,
                                        std::string& error);
  // The same, taking the bytes: a text asset keeps them without a copy.
  static std::unique_ptr<Object> Decode(BundleEntryKind kind, AssetType type, const std::string& name,
                                        std::vector<uint8_t>&& bytes, const TextureResolver& resolve,
                                        std::string& error);

  // A stored atlas: the description's length (u32 little-endian), the description JSON,
  // then the PNG.
  static std::vector<uint8_t> PackAtlas(std::string_view description, std::span<const uint8_t> png);
  // Checks an atlas description against its texture; empty when sound.
  static std::string CheckAtlasDescription(std::string_view description, int texture_width,
                                           int texture_height);
  static std::unique_ptr<SpriteAtlas> DecodeAtlas(const std::string& name, std::string_view description,
                                                  std::span<const uint8_t> png, std::string& error);
  // The name before the last '.' of a file name ("Booter.lua" -> "Booter").
  static std::string StripExtension(std::string_view file_name);
};

}  // namespace engine
