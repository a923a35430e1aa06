// Terrain data and its alpha map.
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

// Holds a terrain's alpha map as one flat float array, ordered by row, then column, then layer,
// and moves weights in and out of it. Resize sets the dimensions and must succeed before there are
// cells to read or write. Block reads and writes check their rectangle first and then use the same
// index arithmetic as Weight. When an asset is loaded, AfterRead sizes the map from the record and
// fills it from the pictures, four layers to each.
bool TerrainData::Resize(int resolution, int layers, std::string& error) {
  if (resolution < 1 || resolution > kMaxResolution) {
    error = "alphamapResolution " + std::to_string(resolution) + " is outside 1 to " + std::to_string(kMaxResolution);
    return false;
  }
  if (layers < 1) {
    error = "a terrain needs at least one splat layer";
    return false;
  }
  m_resolution = resolution;
  m_layers = layers;
  // The cast makes the product size_t: 4096 x 4096 cells with 128 layers is 2147483648 floats, one
  // more than a 32-bit int holds.
  m_alpha.assign(static_cast<size_t>(resolution) * resolution * layers, 0.0f);
  // Stepping by the layer count lands on layer 0 of each cell, so every cell starts with weights
  // that add up to 1.
  for (size_t i = 0; i < m_alpha.size(); i += static_cast<size_t>(layers)) m_alpha[i] = 1;
  ++m_version;
  return true;
}

void TerrainData::CheckBlock(const char* what, int x, int y, int width, int height) const {
  // The sums are widened to 64 bits so that a huge width cannot wrap round and pass. A block may
  // end exactly at the edge: on a 16-wide map x 12 with width 4 passes, x 13 does not.
  if (x < 0 || y < 0 || width < 0 || height < 0 || int64_t{x} + width > m_resolution ||
      int64_t{y} + height > m_resolution)
    throw std::out_of_range(std::string(what) + ": the block at (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") of " + std::to_string(width) + " x " + std::to_string(height) +
                            " leaves the alpha map of " + std::to_string(m_resolution) + " x " +
                            std::to_string(m_resolution));
}

std::vector<float> TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
  CheckBlock("GetAlphamaps", x, y, width, height);
  std::vector<float> out;
  out.reserve(static_cast<size_t>(width) * height * m_layers);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      for (int l = 0; l < m_layers; ++l) out.push_back(Weight(x + c, y + r, l));
  return out;
}

void TerrainData::SetAlphamaps(int x, int y, int width, int height, const std::vector<float>& weights) {
  CheckBlock("SetAlphamaps", x, y, width, height);
  const size_t want = static_cast<size_t>(width) * height * m_layers;
  if (weights.size() != want)
    throw std::invalid_argument("SetAlphamaps: " + std::to_string(weights.size()) + " weights for a block of " +
                                std::to_string(want));
  size_t i = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      for (int l = 0; l < m_layers; ++l)
        m_alpha[((static_cast<size_t>(y) + r) * m_resolution + x + c) * m_layers + l] = weights[i++];
  ++m_version;
}

float TerrainData::Weight(int col, int row, int layer) const {
  // With resolution 16 and 2 layers, column 3, row 1, layer 1 is (1 * 16 + 3) * 2 + 1 = 39. The
  // indices are not checked here, so callers must keep them in range.
  return m_alpha[(static_cast<size_t>(row) * m_resolution + col) * m_layers + layer];
}

bool TerrainData::AfterRead(std::string& error) {
  // Resizing comes first because the pictures are checked against the new resolution and layer
  // count. A record without splat layers still gets one layer.
  if (!Resize(m_record_resolution, static_cast<int>(std::max<size_t>(splatLayers.size(), 1)), error)) return false;
  if (m_alphamap_textures.empty()) return true;
  // Rounds up to whole pictures: 4 layers need 1, 5 layers need 2.
  const size_t pictures = (static_cast<size_t>(m_layers) + 3) / 4;
  if (m_alphamap_textures.size() != pictures) {
    error = std::to_string(m_alphamap_textures.size()) + " alpha-map pictures for " + std::to_string(m_layers) +
            " layers (four a picture)";
    return false;
  }
  for (size_t p = 0; p < pictures; ++p) {
    const Texture2D* t = m_alphamap_textures[p].get();
    if (t == nullptr) {
      // A skipped picture leaves its layers as Resize set them.
      if (SceneAssets::lenient()) continue;  // the builder's check: the pictures load later
      error = "alpha-map picture " + std::to_string(p) + " is missing";
      return false;
    }
    if (t->width() != m_resolution || t->height() != m_resolution || !t->isReadable()) {
      error = "alpha-map picture '" + t->name() + "' is not a readable " + std::to_string(m_resolution) + " x " +
              std::to_string(m_resolution) + " picture";
      return false;
    }
    for (int row = 0; row < m_resolution; ++row)
      for (int col = 0; col < m_resolution; ++col) {
        const Color c = t->GetPixel(col, row);
        const float channels[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k) {
          // Red of picture 1 is layer 4. With 6 layers, that picture's blue and alpha would be
          // layers 6 and 7 and are ignored.
          const size_t layer = p * 4 + static_cast<size_t>(k);
          if (layer < static_cast<size_t>(m_layers))
            m_alpha[(static_cast<size_t>(row) * m_resolution + col) * m_layers + layer] = channels[k];
        }
      }
  }
  return true;
}

void TerrainData::DescribeFields(RecordFields<TerrainData>& f) {
  f.Field("size", &TerrainData::size)
      .Field("alphamapResolution", &TerrainData::m_record_resolution)
      .Field("splatLayers", &TerrainData::splatLayers)
      .Field("alphamapTextures", &TerrainData::m_alphamap_textures);
}

}  // namespace engine
