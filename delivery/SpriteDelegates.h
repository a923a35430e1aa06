// The callback types of sprites by name: a sprite arrived, an object's picture was handled.
//
//   OnSpriteLoaded show = [](engine::Sprite* s) { if (s) image->set_sprite(s); };
//   OnImageFilled done = [](engine::GameObject* go) { /* go is nullptr once destroyed */ };
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// Called with the sprite, or with nullptr when a loose png could not be read.
using OnSpriteLoaded = std::function<void(engine::Sprite* sprite)>;
// Called with the object whose picture was handled, applied or not.
using OnImageFilled = std::function<void(engine::GameObject* go)>;
