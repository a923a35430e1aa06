// The last 64 textures downloaded from URLs, found by URL; the textures belong to whoever
// downloaded them, so an entry may outlive its texture.
//
//   UrlTextureService& cache = UrlTextureService::GetInstance();
//   cache.AddTexture("https://cdn.example/a.png", texture);   // texture: a shared_ptr
//   cache.GetTexture("https://cdn.example/a.png");            // texture, now at position 0
//   cache.GetTexture("https://cdn.example/b.png");            // nullptr: never added
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

struct UrlTextureData {
  std::string Url;
  // Not owned: reads empty once every owner let go.
  std::weak_ptr<engine::Texture2D> Texture;
};

class UrlTextureService {
 public:
  static constexpr int MaxCacheCount = 64;

  // The one service, made on first use (main thread only).
  static UrlTextureService& GetInstance();

  // A service of its own, for tests of the list arithmetic.
  UrlTextureService() = default;
  UrlTextureService(const UrlTextureService&) = delete;
  UrlTextureService& operator=(const UrlTextureService&) = delete;

  // The texture of the entry found for url (moved to the top), or nullptr for an empty URL,
  // an unknown one, or a texture already freed. A texture destroyed meanwhile is still
  // returned: callers test destroyed().
  std::shared_ptr<engine::Texture2D> GetTexture(const std::string& url);
  // A new entry for url; ignored for an empty URL or no texture. An entry already present
  // for url is not looked for.
  void AddTexture(const std::string& url, const std::shared_ptr<engine::Texture2D>& tex);

  // The last entry whose URL equals url, after exchanging it with position 0; nullptr when
  // none. The pointer lives until the list next changes.
  const UrlTextureData* FindItem(const std::string& url);
  // Appends (or, when full, overwrites the last position) and exchanges with position 0.
  void InsertItem(UrlTextureData data);
  // Exchanges the entries at 0 and index, for 0 < index < size.
  void SwapToTop(int index);

  // Position 0 is the most recently used.
  const std::vector<UrlTextureData>& cacheList() const { return mCacheList; }

 private:
  std::vector<UrlTextureData> mCacheList;
};
