// A marker set in scene or template data naming the template an object stands for; the
// program itself never reads it.
//
//   {"type": "PrefabLink", "fields": {"PrefabName": "LoginPanel"}}
//   PrefabLink::RegisterComponentType();   // once
#pragma once

#include <string>

#include "engine/core/Component.h"

class PrefabLink : public engine::Component {
 public:
  PrefabLink() = default;

  std::string PrefabName;

  // Registers "PrefabLink" and its field "PrefabName" (idempotent).
  static void RegisterComponentType();
};
