// Tile map drawing: chunk meshes and the per-cell order.
#include "engine/tilemaps/TilemapRenderer.h"

#include <algorithm>

#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tilemaps/Tilemap.h"

namespace engine {

// Turns the cells of the Tilemap on the same object into meshes and draw requests. Change notices
// only set dirty flags; the work waits for CollectDraws, which rebuilds what is stale, emits a
// request for each batch and then clears the flags. Chunk mode remakes the meshes of dirty chunks,
// while individual mode remakes one sorted list for the whole map. Both go through AppendBatches,
// which cuts a cell list into runs of one texture. The requests point into the stored batches, so
// these must stay in place until the draws are done.
TilemapRenderer::~TilemapRenderer() = default;

namespace {

// Rounds toward minus infinity, where plain division rounds toward zero: -1 / 32 is 0 with
// remainder -1, so q drops to -1. Without this, cells -31..31 would all share chunk 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// One cell's quad appended to a mesh under construction.
struct MeshBuild {
  // The first three arrays run in step with four entries a cell; triangles gets six indices a
  // cell.
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> triangles;
};

Vector3 PlaneOffset(float dx, float dy, Grid::Orientation o) {
  return o == Grid::Orientation::XZ ? Vector3{dx, 0, dy} : Vector3{dx, dy, 0};
}

void AddCell(const Grid& grid, Grid::Orientation o, Vector3Int p, const Tile& tile, Color color, MeshBuild& b) {
  // Taken before the corners are added, so the second cell's base is 4 and its triangles are 4, 5,
  // 6 and 6, 7, 4.
  const auto base = static_cast<uint32_t>(b.vertices.size());
  const float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
  const Sprite* s = tile.spriteAsset();
  if (s == nullptr) {
    // The cell's own outline: a rectangle, or a diamond on an isometric grid.
    b.vertices.push_back(grid.CellToLocalInterpolated({x, y, z}, o));
    b.vertices.push_back(grid.CellToLocalInterpolated({x, y + 1, z}, o));
    b.vertices.push_back(grid.CellToLocalInterpolated({x + 1, y + 1, z}, o));
    b.vertices.push_back(grid.CellToLocalInterpolated({x + 1, y, z}, o));
    b.uv.insert(b.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  } else {
    // The sprite with its pivot on the cell's centre.
    const Vector3 c = grid.CellToLocalInterpolated({x + 0.5f, y + 0.5f, z}, o);
    const Rect r = s->rect();
    const float ppu = s->pixelsPerUnit();
    // The rect and pivot are in pixels. A 32 by 32 sprite with pivot (16, 16) at 32 pixels per
    // unit spans -0.5..0.5 around the centre; its size does not depend on the cell's.
    const float x0 = -s->pivot().x / ppu, y0 = -s->pivot().y / ppu;
    const float x1 = x0 + r.width / ppu, y1 = y0 + r.height / ppu;
    b.vertices.push_back(c + PlaneOffset(x0, y0, o));
    b.vertices.push_back(c + PlaneOffset(x0, y1, o));
    b.vertices.push_back(c + PlaneOffset(x1, y1, o));
    b.vertices.push_back(c + PlaneOffset(x1, y0, o));
    const Texture2D* tex = s->texture();
    const float tw = tex ? static_cast<float>(tex->width()) : 1.0f, th = tex ? static_cast<float>(tex->height()) : 1.0f;
    // A rect at x 32 with width 16 in a texture 64 wide gives u 0.5..0.75. The corners follow the
    // same order as the vertices above.
    const float u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    b.uv.insert(b.uv.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
  }
  b.colors.insert(b.colors.end(), 4, color);
  b.triangles.insert(b.triangles.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// A cell ready to draw: its tile (alive) and colour.
struct DrawCell {
  Vector3Int position;
  const Tile* tile;
  Color color;
  Texture2D* texture;
};

DrawCell MakeDrawCell(Vector3Int p, const Tile* tile, Color color) {
  const Sprite* s = tile->spriteAsset();
  return {p, tile, color, s ? s->texture() : nullptr};
}

// One mesh for each run of cells sharing a texture, in the cells' order.
template <class BatchT>
void AppendBatches(const Grid& grid, Grid::Orientation o, const std::vector<DrawCell>& cells, const char* mesh_name,
                   std::vector<BatchT>& out) {
  for (size_t i = 0; i < cells.size();) {
    Texture2D* tex = cells[i].texture;
    MeshBuild build;
    // Only neighbours merge, so the draw order survives: textures A, A, B, A give three meshes.
    // Callers that want fewer meshes sort by texture first.
    for (; i < cells.size() && cells[i].texture == tex; ++i)
      AddCell(grid, o, cells[i].position, *cells[i].tile, cells[i].color, build);
    BatchT batch;
    batch.texture = tex;
    batch.mesh = std::make_unique<Mesh>(mesh_name);
    // Indices above 65535 do not fit 16 bits. 16383 cells make 65532 vertices and stay below the
    // limit; a full default chunk of 32768 cells makes 131072.
    if (build.vertices.size() > 65535) batch.mesh->set_indexFormat(IndexFormat::UInt32);
    batch.mesh->set_vertices(std::move(build.vertices));
    batch.mesh->set_uv(std::move(build.uv));
    batch.mesh->set_colors(std::move(build.colors));
    batch.mesh->set_triangles(std::move(build.triangles));
    out.push_back(std::move(batch));
  }
}

Grid& GridOf(const Tilemap& map) {
  // One default grid shared by every map that has no Grid on its object or a parent, so callers
  // must not change it.
  static Grid plain;
  Grid* g = map.layoutGrid();
  return g ? *g : plain;
}

}  // namespace

Vector3Int TilemapRenderer::ChunkOf(Vector3Int c) const {
  // A chunk size of zero or less counts as 1, which keeps FloorDiv from dividing by zero.
  const int64_t sx = std::max(1, chunkSize.x), sy = std::max(1, chunkSize.y), sz = std::max(1, chunkSize.z);
  return {static_cast<int>(FloorDiv(c.x, sx)), static_cast<int>(FloorDiv(c.y, sy)), static_cast<int>(FloorDiv(c.z, sz))};
}

void TilemapRenderer::CellChanged(Vector3Int position) {
  m_any_dirty = true;
  // Marking single chunks is pointless when all will be rebuilt, and individual mode has no
  // chunks; a later switch of mode marks everything dirty in CollectDraws.
  if (m_all_dirty || mode != Mode::Chunk) return;
  // Creates the chunk when this is the first cell in it.
  m_chunks[ChunkOf(position)].dirty = true;
}

void TilemapRenderer::BoxChanged(const BoundsInt& box) {
  m_any_dirty = true;
  if (m_all_dirty || mode != Mode::Chunk || box.volume() == 0) return;
  const Vector3Int lo = ChunkOf(box.position);
  // The maxima are exclusive, hence the -1: x 30 with size 5 covers cells 30..34, which lie in
  // chunks 0 and 1 at chunk size 32. An empty box has no last cell and has returned above.
  const Vector3Int hi = ChunkOf({static_cast<int>(box.xMax() - 1), static_cast<int>(box.yMax() - 1),
                                 static_cast<int>(box.zMax() - 1)});
  // The counters are 64-bit because hi may be the largest int, which an int counter could not step
  // past.
  for (int64_t z = lo.z; z <= hi.z; ++z)
    for (int64_t y = lo.y; y <= hi.y; ++y)
      for (int64_t x = lo.x; x <= hi.x; ++x)
        m_chunks[{static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)}].dirty = true;
}

void TilemapRenderer::AllChanged() {
  m_any_dirty = true;
  m_all_dirty = true;
}

void TilemapRenderer::RebuildChunks(Tilemap& map) {
  if (m_all_dirty) {
    m_chunks.clear();
    for (const auto& [p, cell] : map.cells()) m_chunks[ChunkOf(p)].dirty = true;
  }
  // Each dirty chunk's cells, grouped by texture so one chunk is one draw per texture.
  std::unordered_map<Vector3Int, std::vector<DrawCell>, Vector3IntHash> pending;
  for (auto& [key, chunk] : m_chunks)
    if (chunk.dirty) pending[key];
  if (pending.empty()) return;
  // One pass over the whole map serves all dirty chunks; cells whose tile asset is gone are left
  // out.
  for (const auto& [p, cell] : map.cells()) {
    auto it = pending.find(ChunkOf(p));
    const Tile* tile = map.TileOf(cell);
    if (it != pending.end() && tile != nullptr) it->second.push_back(MakeDrawCell(p, tile, cell.color));
  }
  const Grid& grid = GridOf(map);
  for (auto& [key, cells] : pending) {
    Chunk& chunk = m_chunks[key];
    chunk.dirty = false;
    chunk.batches.clear();
    if (cells.empty()) {
      // The chunk reference is dead after this, so the loop must move on at once. Erasing is
      // allowed here because the loop walks pending, not m_chunks.
      m_chunks.erase(key);
      continue;
    }
    ++m_rebuilds;
    std::stable_sort(cells.begin(), cells.end(), [](const DrawCell& a, const DrawCell& b) {
      return a.texture < b.texture;
    });
    AppendBatches(grid, map.orientation, cells, "TilemapChunk", chunk.batches);
  }
}

void TilemapRenderer::RebuildCells(Tilemap& map) {
  m_cell_batches.clear();
  const Grid& grid = GridOf(map);
  std::vector<DrawCell> cells;
  cells.reserve(map.cells().size());
  for (const auto& [p, cell] : map.cells())
    if (const Tile* tile = map.TileOf(cell)) cells.push_back(MakeDrawCell(p, tile, cell.color));
  // Back to front: the cells farthest up the screen first; the sort order picks which end of
  // a row is the back.
  const bool right_first = sortOrder == SortOrder::BottomRight || sortOrder == SortOrder::TopRight;
  // The z passed is 0, so layers do not shift the depth; z only breaks ties below, with higher
  // layers drawn later and so on top.
  auto depth = [&](Vector3Int p) {
    const Vector3 c = grid.CellToLocalInterpolated(
        {static_cast<float>(p.x) + 0.5f, static_cast<float>(p.y) + 0.5f, 0}, Grid::Orientation::XY);
    return c.y;
  };
  std::sort(cells.begin(), cells.end(), [&](const DrawCell& a, const DrawCell& b) {
    const float da = depth(a.position), db = depth(b.position);
    if (da != db) return da > db;
    if (a.position.z != b.position.z) return a.position.z < b.position.z;
    return right_first ? a.position.x > b.position.x : a.position.x < b.position.x;
  });
  AppendBatches(grid, map.orientation, cells, "TilemapCells", m_cell_batches);
}

void TilemapRenderer::Emit(std::vector<Batch>& batches, std::vector<DrawRequest>& out) {
  static Material* const fallback = new Material(std::string_view("Sprite/Default"), "Sprites-Default");
  Material* material = sharedMaterial() ? sharedMaterial() : fallback;
  const Matrix4x4 matrix = transform()->localToWorldMatrix();
  for (Batch& b : batches) {
    // Copied afresh on each call so that property block changes show without a mesh rebuild; a
    // _MainTex set in the block wins over the tile's texture.
    b.sheet = propertyBlock().sheet();
    if (!b.sheet.Has(Shader::PropertyToID("_MainTex")))
      b.sheet.SetTexture(Shader::PropertyToID("_MainTex"), b.texture);
    out.push_back({b.mesh.get(), matrix, material, &b.sheet});
  }
}

void TilemapRenderer::CollectDraws(const Camera&, std::vector<DrawRequest>& out) {
  auto* map = gameObject()->GetComponent<Tilemap>();
  if (map == nullptr) return;
  // The public fields can change without notice, so they are compared with the values last built.
  // Chunk keys depend on the chunk size, and old ones are useless after a change.
  if (m_built_mode != mode || !(m_built_chunk_size == chunkSize)) {
    m_built_mode = mode;
    m_built_chunk_size = chunkSize;
    m_all_dirty = m_any_dirty = true;
  }
  if (mode == Mode::Chunk) {
    if (m_any_dirty) RebuildChunks(*map);
    for (auto& [key, chunk] : m_chunks) Emit(chunk.batches, out);
  } else {
    if (m_any_dirty) RebuildCells(*map);
    Emit(m_cell_batches, out);
  }
  // Reached only when a map was found; without one the flags stay set for a later call.
  m_any_dirty = m_all_dirty = false;
}

Bounds TilemapRenderer::bounds() const {
  auto* map = gameObject()->GetComponent<Tilemap>();
  // An empty map has no box to measure, so the base class answers.
  if (map == nullptr || map->cellCount() == 0) return Renderer::bounds();
  const BoundsInt b = map->cellBounds();
  const Vector3 lo = map->CellToWorld(b.position);
  const Vector3 hi = map->CellToWorld({static_cast<int>(b.xMax()), static_cast<int>(b.yMax()), b.position.z});
  return Bounds((lo + hi) * 0.5f, {std::abs(hi.x - lo.x) + 1, std::abs(hi.y - lo.y) + 1, std::abs(hi.z - lo.z) + 1});
}

void TilemapRenderer::RegisterComponentType() {
  ComponentType::Register<TilemapRenderer>("TilemapRenderer")
      .Base<Renderer>()
      .DisallowMultiple()
      .Requires<Tilemap>()
      .Field("mode", &TilemapRenderer::mode)
      .Field("chunkSize", &TilemapRenderer::chunkSize)
      .Field("maxChunkCount", &TilemapRenderer::maxChunkCount)
      .Field("sortOrder", &TilemapRenderer::sortOrder)
      .Field("allowOcclusionWhenDynamic", &TilemapRenderer::allowOcclusionWhenDynamic);
}

}  // namespace engine
