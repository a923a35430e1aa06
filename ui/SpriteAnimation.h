// Animates the UI image on its object through numbered sprites named by a pattern ("{0}"
// replaced by the number), each loaded by name through the sprite service.
//
//   anim->Play("coin_{0}.png", 1, 8, 8, false, SpriteAnimation::SPRITE_ANIM_LOOP, 1, 0.1f);
//   // coin_2.png, coin_3.png, ... coin_8.png, coin_2.png, ...: id 1 is taken as already shown
//   anim->Play("x{0}", 0, 3, 8, ...);   // error "Invalid fromImageId 0", nothing changes
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class SpriteAnimation : public engine::Behaviour {
 public:
  static constexpr int SPRITE_ANIM_ONCE = 0;
  static constexpr int SPRITE_ANIM_LOOP = 1;
  static constexpr int SPRITE_ANIM_PINGPONG = 2;

  std::string imageNamePattern;
  int fromImageId = 1;
  int toImageId = 1;
  int maxImageId = 1;
  int increment = 1;
  int playStyle = SPRITE_ANIM_ONCE;
  int curImageId = -1;
  float scale = 1;
  float repeatInterval = 0.1f;
  float nextUpdateTime = 0;

  void Play(const std::string& pattern, int from, int to, int max, bool useShortest, int style, float newScale,
            float interval);

  // Every "{0}" in pattern replaced by id in decimal; the rest verbatim (never a format).
  static std::string ImageName(const std::string& pattern, int id);

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Image> image;
  engine::Handle<engine::RectTransform> rectTransform;
};
