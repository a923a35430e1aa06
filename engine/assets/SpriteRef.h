// A sprite held by a component, with the name scene data gave it (resolved by SpriteLookup).
//
//   engine::SpriteRef ref;
//   ref = sprite;              // held by handle; name() is the sprite's name
//   ref.get();                 // sprite, or nullptr once it is destroyed
// In scene data: "sprite": "icon_gold" (a name) or null.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/assets/SpriteLookup.h"

namespace engine {

class SpriteRef {
 public:
  SpriteRef() = default;
  SpriteRef(Sprite* sprite) : m_sprite(sprite) {}  // NOLINT: implicit, like a pointer

  Sprite* get() const { return m_sprite.get(); }
  // The live sprite's name, else the name scene data gave that found no sprite, else empty.
  std::string name() const { return m_sprite ? m_sprite->name() : m_unresolved; }

  // Resolves name through SpriteLookup; an unknown name is kept (and warned about when a
  // resolver is installed) so that it is written back unchanged.
  static SpriteRef FromName(const std::string& name) {
    SpriteRef ref(SpriteLookup::Find(name));
    if (!ref.m_sprite && !name.empty()) {
      ref.m_unresolved = name;
      if (SpriteLookup::hasResolver()) Log::Warning("Sprite '" + name + "' not found");
    }
    return ref;
  }

 private:
  Handle<Sprite> m_sprite;
  std::string m_unresolved;
};

template <>
struct FieldTraits<SpriteRef> {
  static nlohmann::json ToJson(const SpriteRef& ref, FieldContext&) {
    const std::string name = ref.name();
    return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(name);
  }
  static std::string FromJson(const nlohmann::json& j, SpriteRef& ref, FieldContext&) {
    if (j.is_null()) {
      ref = SpriteRef();
      return {};
    }
    if (!j.is_string()) return "sprite name (text) or null expected";
    ref = SpriteRef::FromName(j.get<std::string>());
    return {};
  }
};

}  // namespace engine
