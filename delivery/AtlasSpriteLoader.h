// Sprites from sprite atlases: "atlaslist.txt" says which atlas holds each png, and the
// atlas is loaded through the asset manager (and kept loaded once requested).
//
//   AtlasSpriteLoader::Init();                       // reads "atlaslist.txt"
//   // record "icons gold.png\n":
//   *AtlasSpriteLoader::GetAtlasName("gold.png");    // "icons"
//   AtlasSpriteLoader::LoadSprite("gold.png", [](engine::Sprite* s) { /* a later Update */ });
//
// Static, main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "delivery/SpriteDelegates.h"

class AtlasSpriteLoader {
 public:
  AtlasSpriteLoader() = delete;

  static constexpr const char* kFileName = "atlaslist.txt";

  // Empties the map and reads the list again.
  static void Init();
  // Reads "atlaslist.txt" through the resource front door (patch folder first); a missing
  // list logs "Failed to get atlaslist.txt" and adds nothing.
  static void LoadAtlasList();
  // Enters the records of text ("<atlas> <png name>", each ending with a line feed; a later
  // record for the same png replaces the earlier one). A record without both pieces is
  // skipped with a warning naming the file and line.
  static void Parse(std::string_view text, std::string_view file_name = kFileName);

  // The atlas holding pngName, or none.
  static std::optional<std::string> GetAtlasName(const std::string& pngName);
  // Loads the atlas and calls func with the sprite named pngName without its extension, from
  // a later asset-manager step. Errors are logged and func is not called when the png is in
  // no atlas, the atlas lacks the sprite, or the sprite's texture is gone. Every request
  // takes one reference on the atlas and never gives it back.
  static void LoadSprite(const std::string& pngName, OnSpriteLoaded func);

  static size_t count() { return pngName2Atlas.size(); }
  // Empties the map (a fresh process, for tests).
  static void ResetForTests() { pngName2Atlas.clear(); }

 private:
  static inline std::unordered_map<std::string, std::string> pngName2Atlas;
};
