// A terrain: its data drawn flat (x and z from 0 to the data's size) by "World/Terrain", the
// splat layers blended by the alpha map and lit by the scene lightmap its lightmap index and
// scale-offset pick.
//
//   auto* t = go->AddComponent<engine::Terrain>();
//   t->terrainData = data;
//   t->set_lightmapIndex(0);          // LightmapSettings::lightmaps[0]
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/terrain/TerrainData.h"

namespace engine {

class Terrain : public Renderer {
 public:
  Terrain() = default;
  ~Terrain() override;

  Handle<TerrainData> terrainData;

  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;

  // Registers Terrain and the "TerrainData" data-asset type.
  static void RegisterTypes();

 private:
  std::unique_ptr<Mesh> m_mesh;
  std::unique_ptr<Texture2D> m_control;
  std::unique_ptr<Material> m_material;
  const TerrainData* m_built_for = nullptr;
  uint64_t m_built_version = ~uint64_t{0};
  ShaderPropertySheet m_sheet;
};

}  // namespace engine
