// The terrain brushes.
#include "world/TerrainBrush.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace {

// Gives null both for an unset terrain and for a terrain without data, so callers need a single
// check before painting or restoring.
engine::TerrainData* DataOf(const engine::Handle<engine::Terrain>& t) { return t ? t->terrainData.get() : nullptr; }

// The brush centre in alpha-map cells (truncated toward zero).
void CentreCell(const engine::Terrain& terrain, const engine::TerrainData& data, engine::Vector3 world, int64_t& cx,
                int64_t& cz) {
  // Working in the terrain's local space makes the result independent of where the terrain stands
  // in the world.
  const engine::Vector3 p = terrain.transform()->InverseTransformPoint(world);
  const double res = data.alphamapResolution();
  // Scales from terrain units to cells: local x 250 on a terrain 1000 wide with resolution 512
  // gives cell 128. The clamp comes before the cast because converting a double that is out of
  // range is undefined.
  cx = static_cast<int64_t>(std::trunc(std::clamp(p.x * res / data.size.x, -1e9, 1e9)));
  cz = static_cast<int64_t>(std::trunc(std::clamp(p.z * res / data.size.z, -1e9, 1e9)));
}

// Clearing the block afterwards makes a second restore do nothing. The block is cleared even when
// there is no terrain data to write to.
void WriteBack(engine::TerrainData* data, SavedAlphaBlock& block) {
  if (block.saved && data != nullptr)
    data->SetAlphamaps(block.x, block.z, block.width, block.height, block.weights);
  block = SavedAlphaBlock();
}

// Reads the block (x0..x1, z0..z1) into saved and paints layer over it with the opacity (0 to
// 1) opacity_at(row, col) gives.
template <class F>
void Paint(engine::TerrainData& data, int64_t x0, int64_t z0, int64_t x1, int64_t z1, int layer, SavedAlphaBlock& saved,
           F&& opacity_at) {
  // Both callers clip the block to the map and turn away empty ones first, so these casts fit and
  // the sizes are positive.
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(z1 - z0);
  saved.x = static_cast<int>(x0);
  saved.z = static_cast<int>(z0);
  saved.width = w;
  saved.height = h;
  // Must be read before anything is painted, as this copy is what a later restore writes back.
  // Painting works on a second copy.
  saved.weights = data.GetAlphamaps(saved.x, saved.z, w, h);
  saved.saved = true;
  std::vector<float> painted = saved.weights;
  const int layers = data.alphamapLayers();
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      const float o = opacity_at(i, j);
      // Weights are stored by row, then column, then layer. With w 4 and 3 layers, row 2 column 1
      // starts at (2 * 4 + 1) * 3 = 27.
      float* cell = &painted[(static_cast<size_t>(i) * w + j) * layers];
      for (int l = 0; l < layers; ++l) cell[l] = l == layer ? o : (1 - o) * cell[l];
    }
  data.SetAlphamaps(saved.x, saved.z, w, h, painted);
}

}  // namespace

// -- The plain brush --------------------------------------------------------------------------

void TerrainBrush::Execute() {
  // Takes back the previous stroke first, so repeated calls move the paint rather than pile it up.
  // Paint overwrites the saved block, so the old one has to be written back before that. This
  // happens even if a check below then stops the call.
  Restore();
  engine::TerrainData* data = DataOf(TargetTerrain);
  if (data == nullptr) return;
  if (_textureLayer < 0 || _textureLayer >= data->alphamapLayers()) {
    engine::Log::Warning("TerrainBrush.Execute on TerrainBrush(" + gameObject()->name() +
                             ") occurred error: TextureLayer" + std::to_string(_textureLayer) + " is invalid!",
                         this);
    return;
  }
  _lastPosition = transform()->position();
  int64_t cx = 0, cz = 0;
  CentreCell(*TargetTerrain, *data, _lastPosition, cx, cz);
  // The block is clipped to the map; a block wholly outside paints and saves nothing.
  const int64_t res = data->alphamapResolution();
  // Both ends are worked out from the unclipped centre, so the map's edge cuts the block instead
  // of shifting it. With size 5 and cx 1, the range -1 to 4 becomes 0 to 4, which is 4 cells.
  const int64_t x0 = std::max<int64_t>(0, cx - _brushSize / 2), z0 = std::max<int64_t>(0, cz - _brushSize / 2);
  const int64_t x1 = std::min<int64_t>(res, cx - _brushSize / 2 + _brushSize);
  const int64_t z1 = std::min<int64_t>(res, cz - _brushSize / 2 + _brushSize);
  // Also catches a brush size of zero or less.
  if (x1 <= x0 || z1 <= z0) return;
  // Opacity is given in percent: 50 becomes 0.5 for every cell of the block.
  const float o = static_cast<float>(_opacity) / 100.0f;
  Paint(*data, x0, z0, x1, z1, _textureLayer, _lastAlphaMaps, [o](int, int) { return o; });
}

void TerrainBrush::Restore() { WriteBack(DataOf(TargetTerrain), _lastAlphaMaps); }

void TerrainBrush::RegisterComponentType() {
  engine::ComponentType::Register<TerrainBrush>("TerrainBrush")
      .Field("TargetTerrain", &TerrainBrush::TargetTerrain)
      .Field("_textureLayer", &TerrainBrush::_textureLayer)
      .Field("_brushSize", &TerrainBrush::_brushSize)
      .Field("_opacity", &TerrainBrush::_opacity)
      .Method("ApplyHere", &TerrainBrush::ApplyHere);
}

// -- The advanced brush -----------------------------------------------------------------------

void TerrainAdvancedBrush::Execute() {
  Restore();
  engine::TerrainData* data = DataOf(targetTerrain);
  // Unlike the plain brush, an invalid layer ends the call without a warning.
  if (data == nullptr || textureLayer < 0 || textureLayer >= data->alphamapLayers()) return;
  _lastPosition = transform()->position();
  int64_t cx = 0, cz = 0;
  CentreCell(*targetTerrain, *data, _lastPosition, cx, cz);
  const int64_t res = data->alphamapResolution();
  // Both sides use the halved integer size, so an odd size covers one cell less than in the plain
  // brush: size 5 around cell 10 covers 8 to 11.
  const int64_t x0 = std::max<int64_t>(0, cx - brushSize / 2), x1 = std::min<int64_t>(cx + brushSize / 2, res);
  const int64_t z0 = std::max<int64_t>(0, cz - brushSize / 2), z1 = std::min<int64_t>(cz + brushSize / 2, res);
  if (x1 <= x0 || z1 <= z0) return;
  _lastXOffset = static_cast<int32_t>(x0);
  _lastZOffset = static_cast<int32_t>(z0);
  const float radius = static_cast<float>(brushSize) * 0.5f;
  Paint(*data, x0, z0, x1, z1, textureLayer, _lastAlphaMaps, [&](int i, int j) {
    // Distances run from the true centre even when the block was clipped: with cz 1 and z0 0, row
    // 0 is at -1.
    const double dz = static_cast<double>(z0 - cz + i), dx = static_cast<double>(x0 - cx + j);
    const float dist = static_cast<float>(std::sqrt(dz * dz + dx * dx));
    // Near opacity holds up to a third of the radius, then blends towards far, which is reached at
    // four thirds. For size 30 the radius is 15: distance 5 gives 0, 15 gives 0.67 and 20 gives 1.
    // The block is square, so only cells towards its corners get that far.
    const float t = radius > 0 ? std::clamp((dist - radius / 3) / radius, 0.0f, 1.0f) : 0.0f;
    return (opacity_near + (opacity_far - opacity_near) * t) / 100.0f;
  });
}

void TerrainAdvancedBrush::Restore() { WriteBack(DataOf(targetTerrain), _lastAlphaMaps); }

// The saved block and last offsets are not registered; they are working state from the latest
// Execute.
void TerrainAdvancedBrush::RegisterComponentType() {
  engine::ComponentType::Register<TerrainAdvancedBrush>("TerrainAdvancedBrush")
      .Field("targetTerrain", &TerrainAdvancedBrush::targetTerrain)
      .Field("textureLayer", &TerrainAdvancedBrush::textureLayer)
      .Field("brushSize", &TerrainAdvancedBrush::brushSize)
      .Field("opacity_near", &TerrainAdvancedBrush::opacity_near)
      .Field("opacity_far", &TerrainAdvancedBrush::opacity_far);
}
