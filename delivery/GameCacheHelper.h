// The scripts' way to protect assets from eviction: the asset manager's two protected sets.
//
//   lua: GameCacheHelper.SetPermanentCache({"LoginPanel", "MainUI"})
//   lua: GameCacheHelper.SetTempCache({"BattleHud"})
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// A component type only so the scripts see it as the engine's kind of class; it has no
// instances in practice.
class GameCacheHelper : public engine::Component {
 public:
  GameCacheHelper() = default;

  static void SetPermanentCache(const std::vector<std::string>& assetNames);
  static void SetTempCache(const std::vector<std::string>& assetNames);
};
