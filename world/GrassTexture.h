// Grass that picks its texture and mask by id on its renderer's own material, or marks every
// vertex of its mesh with a second UV pair.
//
//   grass->SetGrassAndMask(1, 0, 4, 4);        // "_MainTex" grass 1, "_AlphaTex" mask 0, tiling (4, 4)
//   grass->SetGrassMask(0.25f, 0.5f);          // uv2 of every vertex of its own mesh copy
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Record.h"

class GrassTexture : public engine::Behaviour {
 public:
  std::vector<engine::AssetByName<engine::Texture2D>> grassArray;
  std::vector<engine::AssetByName<engine::Texture2D>> maskArray;

  void SetGrassTexture(int32_t grassId, float tiling1, float tiling2);
  void SetGrassMask(float grassU, float grassV);
  void SetGrassAndMask(int32_t grassId, int32_t maskId, float tiling1, float tiling2);
  // Only the mask pair is used; the texture id and tilings are ignored.
  void SetGrassAndMask2Shader(int32_t textureId, float grassU, float grassV, float tiling1, float tiling2);

  static void RegisterComponentType();
};
