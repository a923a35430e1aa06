// Holds textures chosen in the scene data and swaps them, by index, into one texture property
// of the object's own renderer material.
//
//   auto* holder = go->AddComponent<TextureContainer>();   // go has a renderer
//   holder->textureName = "_MainTex";
//   holder->texures = {day, night};
//   holder->SetTexture(1);   // the renderer's own material copy now shows night
//   holder->SetTexture(7);   // an error line: no such entry; nothing changes
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TextureContainer : public engine::Component {
 public:
  TextureContainer() = default;

  // A material texture property name.
  std::string textureName;
  std::vector<engine::Handle<engine::Texture2D>> texures;
  // The renderer's own material, taken at the first SetTexture.
  engine::Handle<engine::Material> material;

  // Sets textureName of the material to texures[index]. Failures (no renderer or material,
  // an index outside the array) are logged as errors and change nothing.
  void SetTexture(int index);

  // Registers "TextureContainer" with its fields "textureName" and "texures" (idempotent).
  static void RegisterComponentType();
};
