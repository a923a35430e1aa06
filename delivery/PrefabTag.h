// The tag on every instance the resource front door makes: the asset name it was made from.
//
//   PrefabTag* tag = instance->GetComponent<PrefabTag>();
//   tag->name;                       // "LoginPanel"
//   PrefabTag::RegisterComponentType();   // once, so scene data and copies know the field
#pragma once

#include <string>

#include "engine/core/Component.h"

class PrefabTag : public engine::Component {
 public:
  PrefabTag() = default;

  // The asset name; copies of the instance keep it. (Hides Object::name on purpose: the
  // component's own name is the game object's business.)
  std::string name;

  // Registers "PrefabTag" and its field "name" (idempotent).
  static void RegisterComponentType();
};
