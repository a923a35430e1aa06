// Draws a tile map: each cell's tile sprite (or, without one, the cell's own shape) tinted by
// the cell colour. Chunk mode keeps one mesh per render chunk, rebuilt when a cell in it
// changes; per-cell mode draws the cells one by one from back to front, as isometric maps need.
//
//   auto* r = go->AddComponent<engine::TilemapRenderer>();   // beside the Tilemap
//   r->mode = engine::TilemapRenderer::Mode::Individual;
//   r->chunkSize = {9, 9, 1};
// Without a material of its own it draws with "Sprite/Default".
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EnumFieldTraits.h"
#include "engine/math/Vector3Int.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;
class Tilemap;

class TilemapRenderer : public Renderer {
 public:
  enum class Mode { Chunk = 0, Individual = 1 };
  enum class SortOrder { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

  TilemapRenderer() = default;
  ~TilemapRenderer() override;

  Mode mode = Mode::Chunk;
  Vector3Int chunkSize{32, 32, 32};
  int maxChunkCount = 16;
  SortOrder sortOrder = SortOrder::BottomLeft;
  bool allowOcclusionWhenDynamic = true;

  // Called by the tile map beside it.
  void CellChanged(Vector3Int position);
  void BoxChanged(const BoundsInt& box);
  void AllChanged();

  // Chunk meshes rebuilt so far (tests watch that only touched chunks rebuild).
  uint64_t chunkRebuilds() const { return m_rebuilds; }
  size_t cachedChunkCount() const { return m_chunks.size(); }

  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out) override;

  static void RegisterComponentType();

 private:
  struct Batch {
    std::unique_ptr<Mesh> mesh;
    Texture2D* texture = nullptr;
    ShaderPropertySheet sheet;
  };
  struct Chunk {
    std::vector<Batch> batches;
    bool dirty = true;
  };

  Vector3Int ChunkOf(Vector3Int cell) const;
  void RebuildChunks(Tilemap& map);
  void RebuildCells(Tilemap& map);
  void Emit(std::vector<Batch>& batches, std::vector<DrawRequest>& out);

  std::unordered_map<Vector3Int, Chunk, Vector3IntHash> m_chunks;
  std::vector<Batch> m_cell_batches;
  bool m_all_dirty = true;
  bool m_any_dirty = true;
  Mode m_built_mode = Mode::Chunk;
  Vector3Int m_built_chunk_size{0, 0, 0};
  uint64_t m_rebuilds = 0;
};

template <>
struct FieldTraits<TilemapRenderer::Mode> : EnumFieldTraits<TilemapRenderer::Mode, 1> {};
template <>
struct FieldTraits<TilemapRenderer::SortOrder> : EnumFieldTraits<TilemapRenderer::SortOrder, 3> {};

}  // namespace engine
