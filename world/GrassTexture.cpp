// Grass textures and masks.
#include "world/GrassTexture.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace {
// Changes the look of one grass object through its renderer's material or its mesh's second UV
// set. The texture setters check ids against the arrays, fetch the material with this helper and
// write texture and tiling; without a renderer or material they return silently. The mask setters
// leave the material alone and write UVs instead.
engine::Material* OwnMaterial(engine::GameObject* go) {
  auto* r = go->GetComponent<engine::Renderer>();
  return r ? r->material() : nullptr;
}
}  // namespace

void GrassTexture::SetGrassTexture(int32_t grassId, float tiling1, float tiling2) {
  // Valid ids run from 0 to size - 1, so an empty array rejects every id.
  if (grassId < 0 || static_cast<size_t>(grassId) >= grassArray.size()) {
    engine::Log::Error("INVALID GRASS ID " + std::to_string(grassId), this);
    return;
  }
  engine::Material* m = OwnMaterial(gameObject());
  if (m == nullptr) return;
  m->SetTexture("_MainTex", grassArray[static_cast<size_t>(grassId)].get());
  m->SetTextureScale("_MainTex", {tiling1, tiling2});
}

void GrassTexture::SetGrassAndMask(int32_t grassId, int32_t maskId, float tiling1, float tiling2) {
  if (grassId < 0 || static_cast<size_t>(grassId) >= grassArray.size()) {
    engine::Log::Error("INVALID GRASS ID " + std::to_string(grassId), this);
    return;
  }
  // Both ids are checked before the material is touched, so a bad mask id doesn't leave a new
  // grass texture with the old mask.
  if (maskId < 0 || static_cast<size_t>(maskId) >= maskArray.size()) {
    engine::Log::Error("INVALID MASK ID " + std::to_string(maskId), this);
    return;
  }
  engine::Material* m = OwnMaterial(gameObject());
  if (m == nullptr) return;
  m->SetTexture("_MainTex", grassArray[static_cast<size_t>(grassId)].get());
  m->SetTexture("_AlphaTex", maskArray[static_cast<size_t>(maskId)].get());
  // The tiling goes to "_MainTex" alone; the scale of "_AlphaTex" is not set here.
  m->SetTextureScale("_MainTex", {tiling1, tiling2});
}

void GrassTexture::SetGrassMask(float grassU, float grassV) {
  auto* filter = gameObject()->GetComponent<engine::MeshFilter>();
  engine::Mesh* mesh = filter ? filter->mesh() : nullptr;
  if (mesh == nullptr) {
    engine::Log::Error("CANNOT FIND MESH FILTER", this);
    return;
  }
  // Sized by the vertex count, with the same pair for each vertex, so the whole mesh reads one
  // point of the mask.
  mesh->set_uv2(std::vector<engine::Vector2>(static_cast<size_t>(mesh->vertexCount()), {grassU, grassV}));
}

void GrassTexture::SetGrassAndMask2Shader(int32_t textureId, float grassU, float grassV, float tiling1, float tiling2) {
  (void)textureId;
  (void)tiling1;
  (void)tiling2;
  SetGrassMask(grassU, grassV);
}

void GrassTexture::RegisterComponentType() {
  engine::ComponentType::Register<GrassTexture>("GrassTexture")
      .Field("grassArray", &GrassTexture::grassArray)
      .Field("maskArray", &GrassTexture::maskArray);
}
