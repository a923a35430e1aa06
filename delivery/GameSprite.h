// Sprites by png name on images and sprite renderers: from an atlas when "atlaslist.txt"
// places the png in one, else from a loose file listed in "pnglist.txt".
//
//   GameSprite::Init();                                         // at every boot
//   GameSprite::SetImageComponent(go, "a.png", nullptr, false);  // 0; -1 for no object
//   GameSprite::SetImageComponent(go, "b.png", [](engine::GameObject* go) { /* handled */ }, true);
//   // "a.png" arriving after the second call is ignored: the object's ImageOrder says "b.png"
//   GameSprite::SetSpriteRendererComponent(go, "c.png", 1, 1, 1, nullptr);
//
// Static, main thread only. Sprites arrive in a later frame; failures are logged and leave
// the object's picture as it was.
#pragma once

#include <string>

#include "delivery/SpriteDelegates.h"

class GameSprite {
 public:
  GameSprite() = delete;

  // Makes the loaders' tables afresh: "pnglist.txt", then "atlaslist.txt".
  static void Init();
  // The atlas source when an atlas holds pngName, else the loose-file source. go is unused.
  static void SetSprite(engine::GameObject* go, const std::string& pngName, OnSpriteLoaded func);

  // -1 when go is absent or destroyed. Otherwise records pngName in the object's ImageOrder
  // (added when missing), requests the sprite and returns 0; when it arrives,
  // SetImageSprite, then onImageFilled (if given) with the object, or nullptr once it is
  // gone, also when the sprite was not applied.
  static int SetImageComponent(engine::GameObject* go, const std::string& pngName, OnImageFilled onImageFilled,
                               bool resetPivot);
  // SetImageComponent without callback, only when the object has not asked for a png yet
  // (no ImageOrder, or one with an empty name).
  static void SetImageComponentDynamic(engine::GameObject* go, const std::string& pngName);
  // -1 when go is absent or destroyed, else requests the sprite and returns 0; when it
  // arrives, SetSpriteRenderer, then onImageFilled as above.
  static int SetSpriteRendererComponent(engine::GameObject* go, const std::string& pngName, float xScaleCoeff,
                                        float yScaleCoeff, float zScaleCoeff, OnImageFilled onImageFilled);

  // Puts an arrived sprite on the object's UI image unless the object is gone, has no image,
  // or asked for another png since (its ImageOrder). The sprite is renamed to the png name
  // without extension; with resetPivot the object's pivot is fitted to the sprite's.
  static void SetImageSprite(engine::GameObject* go, engine::Sprite* sprite, const std::string& pngName,
                             bool resetPivot);
  // Puts an arrived sprite on the object's sprite renderer; a box collider on the object
  // takes the sprite's bounds times the coefficients (its own depth times zScaleCoeff),
  // centred at (0, 0, its own centre z).
  static void SetSpriteRenderer(engine::GameObject* go, engine::Sprite* sprite, const std::string& pngName,
                                float xScaleCoeff, float yScaleCoeff, float zScaleCoeff);
  // The rect transform's pivot becomes the sprite's pivot over its size; nothing without one.
  static void SetRectTransformPivot(engine::GameObject* go, engine::Sprite* sprite);
  // Stores pngName in the object's SpriteLoadingStatus (added when missing).
  static void SetSpriteLoadingStatus(engine::GameObject* go, const std::string& pngName);

  // How many times the tables were made (an observation for tests).
  static int initCount();
};
