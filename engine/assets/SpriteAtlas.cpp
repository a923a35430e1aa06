// Sprite atlases own their texture and sprites; destroying one destroys them too.
#include "engine/assets/SpriteAtlas.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string name, std::unique_ptr<Texture2D> texture)
    : Object(std::move(name)), m_texture(std::move(texture)) {}

SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::AddSprite(std::unique_ptr<Sprite> sprite) {
  if (!sprite) return;
  auto found = m_by_name.find(sprite->name());
  if (found != m_by_name.end()) {
    // The new sprite takes over the old one's slot, so order and count stay the same: replacing b
    // in a, b, c still gives three sprites with b second.
    m_sprites[found->second] = std::move(sprite);
    return;
  }
  // The size before push_back is the index the sprite is about to get, and its name must be read
  // before it is moved.
  m_by_name.emplace(sprite->name(), m_sprites.size());
  m_sprites.push_back(std::move(sprite));
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  auto found = m_by_name.find(std::string(name));
  return found == m_by_name.end() ? nullptr : m_sprites[found->second].get();
}

std::vector<Sprite*> SpriteAtlas::GetSprites() const {
  std::vector<Sprite*> out;
  out.reserve(m_sprites.size());
  for (const auto& s : m_sprites) out.push_back(s.get());
  return out;
}

void SpriteAtlas::DestroyNow() {
  // Sprites go before the texture they refer to, and the atlas itself last.
  for (const auto& s : m_sprites) Object::DestroyImmediate(s.get());
  Object::DestroyImmediate(m_texture.get());
  Object::DestroyNow();
}

}  // namespace engine
