// Terrain drawing.
#include "engine/terrain/Terrain.h"

#include <algorithm>
#include <string>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

// Draws a terrain as one flat quad, blending up to four splat layers through a control picture
// copied from the alpha map. CollectDraws keeps the quad, picture and fallback material between
// calls, and compares the data's address and version with those of the last build to decide what
// to redo. The property sheet is refilled on each call that draws. Without data, or with an alpha
// map of no size, nothing is drawn.
Terrain::~Terrain() = default;

Bounds Terrain::bounds() const {
  const TerrainData* data = terrainData.get();
  if (data == nullptr) return Renderer::bounds();
  // The quad starts at the local origin, so its centre is half the size along x and z: (5, 0, 5)
  // for a 10 by 10 terrain.
  const Vector3 s{data->size.x, 0, data->size.z};
  return Bounds(transform()->TransformPoint(s * 0.5f), {data->size.x, 0.01f, data->size.z});
}

void Terrain::CollectDraws(const Camera&, std::vector<DrawRequest>& out) {
  TerrainData* data = terrainData.get();
  if (data == nullptr || data->alphamapResolution() <= 0) return;
  if (!m_mesh || m_built_for != data) {
    m_mesh = std::make_unique<Mesh>("Terrain");
    const float x = data->size.x, z = data->size.z;
    m_mesh->set_vertices({{0, 0, 0}, {0, 0, z}, {x, 0, z}, {x, 0, 0}});
    m_mesh->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m_mesh->set_uv2({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m_mesh->set_triangles({0, 1, 2, 2, 3, 0});
    m_built_version = ~uint64_t{0};
  }
  // The first four layers' weights as the control picture, redrawn when the map changes.
  if (m_built_for != data || m_built_version != data->version()) {
    const int res = data->alphamapResolution();
    // The picture is replaced only when the resolution differs; otherwise its pixels are
    // overwritten in place.
    if (!m_control || m_control->width() != res) m_control = std::make_unique<Texture2D>(res, res, "TerrainControl");
    for (int row = 0; row < res; ++row)
      for (int col = 0; col < res; ++col) {
        float w[4] = {0, 0, 0, 0};
        // Missing layers keep weight 0, and layers from the fifth on do not reach the picture.
        for (int l = 0; l < std::min(4, data->alphamapLayers()); ++l) w[l] = data->Weight(col, row, l);
        m_control->SetPixel(col, row, {w[0], w[1], w[2], w[3]});
      }
    m_control->Apply(false);
    m_built_for = data;
    m_built_version = data->version();
  }
  if (!m_material) m_material = std::make_unique<Material>(std::string_view("World/Terrain"), "Terrain");
  Material* material = sharedMaterial() ? sharedMaterial() : m_material.get();
  // Starting from the property block's values drops last call's entries, and the terrain's own
  // textures then go on top. The draw request takes the sheet's address, so the sheet is a member,
  // not a local.
  m_sheet = propertyBlock().sheet();
  m_sheet.SetTexture(Shader::PropertyToID("_Control"), m_control.get());
  static const char* const kSplat[] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
  static const char* const kSplatST[] = {"_Splat0_ST", "_Splat1_ST", "_Splat2_ST", "_Splat3_ST"};
  for (size_t i = 0; i < std::min<size_t>(4, data->splatLayers.size()); ++i) {
    const SplatLayer* layer = data->splatLayers[i].get();
    if (layer == nullptr) continue;
    m_sheet.SetTexture(Shader::PropertyToID(kSplat[i]), layer->texture.get());
    // Repeats across the terrain: a size of 10 with tiles of 2 gives 5. The tile's y runs along
    // the terrain's z, and a zero tile size means one repeat.
    const float tx = layer->tileSize.x != 0 ? data->size.x / layer->tileSize.x : 1;
    const float tz = layer->tileSize.y != 0 ? data->size.z / layer->tileSize.y : 1;
    m_sheet.SetVector(Shader::PropertyToID(kSplatST[i]), {tx, tz, 0, 0});
  }
  out.push_back({m_mesh.get(), transform()->localToWorldMatrix(), material, &m_sheet});
}

void Terrain::RegisterTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  RenderPipeline::RegisterComponentTypes();
  ComponentType::Register<Terrain>("Terrain").Base<Renderer>().DisallowMultiple().Field("terrainData",
                                                                                          &Terrain::terrainData);
  ScriptableObject::RegisterClass<TerrainData>("TerrainData");
}

}  // namespace engine
