// The scripts' way to protect assets from eviction.
#include "delivery/GameCacheHelper.h"

#include "delivery/AssetsManager.h"

void GameCacheHelper::SetPermanentCache(const std::vector<std::string>& assetNames) {
  AssetsManager::SetPermanentCache(assetNames);
}

void GameCacheHelper::SetTempCache(const std::vector<std::string>& assetNames) {
  AssetsManager::SetTempCache(assetNames);
}
