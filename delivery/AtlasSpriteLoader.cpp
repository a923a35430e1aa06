// Sprites from sprite atlases.
#include "delivery/AtlasSpriteLoader.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "delivery/AssetsManager.h"
#include "delivery/ResourceMgr.h"
#include "delivery/SpriteListRecords.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"
#include "services/PathUtil.h"

void AtlasSpriteLoader::Init() {
  // Cleared before reading, so a list that cannot be read leaves no names from an earlier one.
  pngName2Atlas.clear();
  LoadAtlasList();
}

void AtlasSpriteLoader::LoadAtlasList() {
  std::optional<std::vector<uint8_t>> bytes = ResourceMgr::GetFileRawData(kFileName);
  // Only an unreadable file is an error here; an empty one is parsed and gives no entries.
  if (!bytes) {
    engine::Log::Error("Failed to get atlaslist.txt");
    return;
  }
  Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void AtlasSpriteLoader::Parse(std::string_view text, std::string_view file_name) {
  ForEachSpriteListRecord(text, file_name, "an atlas and a png name",
                          [](const std::string&, std::string_view atlas, std::string_view png) {
                            // The key is the png name as the list writes it, and a name entered
                            // again takes the later atlas.
                            pngName2Atlas[std::string(png)] = std::string(atlas);
                          });
}

std::optional<std::string> AtlasSpriteLoader::GetAtlasName(const std::string& pngName) {
  auto found = pngName2Atlas.find(pngName);
  if (found == pngName2Atlas.end()) return std::nullopt;
  return found->second;
}

// func runs in a later Update, never inside this call, and only with a sprite that has a texture.
// On every failure it is not called at all, so a caller learns of it only from the log.
void AtlasSpriteLoader::LoadSprite(const std::string& pngName, OnSpriteLoaded func) {
  std::optional<std::string> atlas_name = GetAtlasName(pngName);
  if (!atlas_name) {
    engine::Log::Error(pngName + " cannot be found in atlas");
    return;
  }
  // The reference taken here is never given back: an atlas once asked for stays loaded.
  auto res = AssetsManager::LoadAsync(*atlas_name, engine::AssetType::SpriteAtlas);
  if (!res) return;  // not in the asset list; the asset manager said so
  // The names are captured by value because the handler outlives this call.
  res->AddCompleted([pngName, atlas = *atlas_name, func = std::move(func)](
                        const std::shared_ptr<VizodivevidaVavev::IResource>& done) {
    // Casting a null asset gives null, so a missing asset and one of another type both end in the
    // throw.
    auto* sprite_atlas = dynamic_cast<engine::SpriteAtlas*>(done->asset.get());
    // The completion step logs what escapes a handler, with the rest of its handlers going on.
    if (sprite_atlas == nullptr)
      throw std::runtime_error("no sprite atlas " + atlas + " for png " + pngName +
                               (done->error().empty() ? std::string() : ": " + done->error()));
    // The list is searched with the extension, the atlas without it: "coin.png" is looked up here
    // as "coin".
    engine::Sprite* sprite = sprite_atlas->GetSprite(PathUtil::WithoutExtension(pngName));
    if (sprite == nullptr) {
      engine::Log::Error("Failed to get png " + pngName + " in Atlas " + atlas);
      return;
    }
    if (sprite->texture() == nullptr) {
      engine::Log::Error("png " + pngName + " texture lost in Atlas " + atlas);
      return;
    }
    // An empty func is allowed; the call then merely loads the atlas.
    if (func) func(sprite);
  });
}
