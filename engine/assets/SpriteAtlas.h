// A sprite atlas: one texture it owns, cut into named sprites.
//
//   engine::SpriteAtlas* atlas = bundle->LoadAsset<engine::SpriteAtlas>("icons.spriteatlas");
//   engine::Sprite* gold = atlas->GetSprite("icon_gold");   // nullptr when there is none
//   atlas->spriteCount();                                   // 12
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"

namespace engine {

class SpriteAtlas : public Object {
 public:
  SpriteAtlas(std::string name, std::unique_ptr<Texture2D> texture);
  ~SpriteAtlas() override;

  Texture2D* texture() const { return m_texture.get(); }
  // Takes the sprite; one of the same name is replaced.
  void AddSprite(std::unique_ptr<Sprite> sprite);
  Sprite* GetSprite(std::string_view name) const;
  // In the order added.
  std::vector<Sprite*> GetSprites() const;
  int spriteCount() const { return static_cast<int>(m_sprites.size()); }

 protected:
  // The texture and sprites go with the atlas, at once.
  void DestroyNow() override;

 private:
  std::unique_ptr<Texture2D> m_texture;
  std::vector<std::unique_ptr<Sprite>> m_sprites;
  std::unordered_map<std::string, size_t> m_by_name;
};

}  // namespace engine
