// The last 64 textures downloaded from URLs.
#include "delivery/UrlTextureService.h"

#include <utility>

#include "engine/core/Log.h"

UrlTextureService& UrlTextureService::GetInstance() {
  // Never freed: textures it names belong to others, and it lives for the process.
  static UrlTextureService* instance = new UrlTextureService();
  return *instance;
}

std::shared_ptr<engine::Texture2D> UrlTextureService::GetTexture(const std::string& url) {
  if (url.empty()) return nullptr;
  const UrlTextureData* item = FindItem(url);
  if (item == nullptr) return nullptr;
  engine::Log::Debug("UrlTextureService 缓存中已存在");
  // An entry whose texture has been freed still counts as found: it moves to position 0 and stays
  // in the list, and lock() then gives nullptr.
  return item->Texture.lock();
}

void UrlTextureService::AddTexture(const std::string& url, const std::shared_ptr<engine::Texture2D>& tex) {
  if (url.empty() || tex == nullptr) return;
  InsertItem(UrlTextureData{url, tex});
}

// The scan runs on past a match, so among duplicates the highest index wins.
const UrlTextureData* UrlTextureService::FindItem(const std::string& url) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(mCacheList.size()); ++i)
    if (mCacheList[i].Url == url) found = i;
  if (found < 0) return nullptr;
  SwapToTop(found);
  // After the exchange the match sits at 0, no longer at found.
  return &mCacheList[0];
}

void UrlTextureService::InsertItem(UrlTextureData data) {
  engine::Log::Debug("UrlTextureService 新加入缓存中");
  if (static_cast<int>(mCacheList.size()) < MaxCacheCount) {
    mCacheList.push_back(std::move(data));
  } else {
    // The entry at index 63 is dropped and the size stays 64; the exchange below then leaves the
    // former top at 63.
    mCacheList[MaxCacheCount - 1] = std::move(data);
  }
  SwapToTop(static_cast<int>(mCacheList.size()) - 1);
}

void UrlTextureService::SwapToTop(int index) {
  // Index 0, as after the first insert, needs no exchange.
  if (index <= 0 || index >= static_cast<int>(mCacheList.size())) return;
  std::swap(mCacheList[0], mCacheList[index]);
}
