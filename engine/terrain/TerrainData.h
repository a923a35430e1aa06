// Terrain data: the terrain's size, its splat layers (texture and tile size) and the alpha map,
// a float weight per row, column and layer.
//
//   ".asset": {"type": "TerrainData", "record": {"size": [10, 1, 10], "alphamapResolution": 16,
//       "splatLayers": [{"texture": "rock", "tileSize": [2, 2]}, {"texture": "grass"}],
//       "alphamapTextures": ["splat0"]}}          // PNG pictures, four layers a picture (RGBA)
//   auto block = data->GetAlphamaps(8, 8, 4, 4);  // [row][col][layer], 4 * 4 * layers floats
//   data->SetAlphamaps(8, 8, 4, 4, block);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Record.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SplatLayer : Record {
  AssetByName<Texture2D> texture;
  Vector2 tileSize{1, 1};
  static void DescribeFields(RecordFields<SplatLayer>& f) {
    f.Field("texture", &SplatLayer::texture).Field("tileSize", &SplatLayer::tileSize);
  }
};

class TerrainData : public ScriptableObject, public SceneAsset {
 public:
  // The largest alpha map side: the map is resolution x resolution x layers floats.
  static constexpr int kMaxResolution = 4096;

  TerrainData() : ScriptableObject("TerrainData") {}

  Vector3 size{10, 1, 10};
  std::vector<std::shared_ptr<SplatLayer>> splatLayers;

  // Sizes the alpha map (every weight on layer 0); false with error for a resolution outside
  // 1..kMaxResolution or no layers.
  bool Resize(int resolution, int layers, std::string& error);
  int alphamapResolution() const { return m_resolution; }
  int alphamapWidth() const { return m_resolution; }
  int alphamapHeight() const { return m_resolution; }
  int alphamapLayers() const { return m_layers; }

  // The block of width x height cells with its corner at column x, row y, as
  // [row][col][layer]. std::out_of_range when it leaves the map (nothing read).
  std::vector<float> GetAlphamaps(int x, int y, int width, int height) const;
  // Writes such a block; std::out_of_range when it leaves the map, std::invalid_argument when
  // the data is not width * height * layers long (nothing written either way).
  void SetAlphamaps(int x, int y, int width, int height, const std::vector<float>& weights);
  float Weight(int col, int row, int layer) const;
  // Bumped by every write, for renderers that keep a copy.
  uint64_t version() const { return m_version; }

  // Reads the record's alpha-map fields after the others.
  bool AfterRead(std::string& error);
  static void DescribeFields(RecordFields<TerrainData>& f);

 private:
  void CheckBlock(const char* what, int x, int y, int width, int height) const;

  int m_resolution = 0;
  int m_layers = 0;
  std::vector<float> m_alpha;
  uint64_t m_version = 0;
  // As read from the record; turned into weights by AfterRead.
  int m_record_resolution = 16;
  std::vector<AssetByName<Texture2D>> m_alphamap_textures;
};

}  // namespace engine
