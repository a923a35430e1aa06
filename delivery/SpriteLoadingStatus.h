// The png name last expected on an object, kept for whoever inspects it (nothing reads it).
//
//   GameSprite::SetSpriteLoadingStatus(go, "icon.png");
//   go->GetComponent<SpriteLoadingStatus>()->expectedSpriteName;   // "icon.png"
#pragma once

#include <string>

#include "engine/core/Component.h"

class SpriteLoadingStatus : public engine::Component {
 public:
  SpriteLoadingStatus() = default;

  std::string expectedSpriteName;

  // Registers "SpriteLoadingStatus" and its field "expectedSpriteName" (idempotent).
  static void RegisterComponentType();
};
