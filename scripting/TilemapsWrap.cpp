// Registration of the tile-map classes.
#include "scripting/TilemapsWrap.h"

#include <vector>

#include "engine/lua/IntValueTypes.h"
#include "engine/lua/ValueTypes.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"

using engine::BoundsInt;
using engine::Tile;
using engine::Tilemap;
using engine::TilemapRenderer;
using engine::Vector3Int;

// Makes the tile-map classes callable from scripts. Each class is one chain of named entries
// closed by End, and each entry is a small lambda that forwards to the engine object. The lambda's
// parameter and return types decide what is converted from and to Lua values, so changing one
// changes what scripts may pass.
void TilemapsWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m(module);
  // The colour getter returns a copy: changing a channel of the value read leaves the tile as it
  // was, and a script has to assign the whole colour back. The sprite is read through
  // spriteAsset() but written to the sprite field.
  m.Class<Tile, engine::Object>("Tile")
      .Var("color", [](Tile& t) { return t.color; }, [](Tile& t, engine::Color c) { t.color = c; })
      .Var("sprite", [](Tile& t) { return t.spriteAsset(); }, [](Tile& t, engine::Sprite* s) { t.sprite = s; })
      .End();
  // Cells are addressed by whole-number Vector3Int positions, and CellToWorld and WorldToCell
  // convert between them and world space. cellBounds has a getter only, so scripts cannot assign
  // it.
  m.Class<Tilemap, engine::Component>("Tilemap")
      .Func("SetTile", [](Tilemap& map, Vector3Int p, Tile* tile) { map.SetTile(p, tile); })
      .Func("SetTiles", [](Tilemap& map, std::vector<Vector3Int> positions, std::vector<Tile*> tiles) {
        // Both lists are by-value parameters that end with this call.
        map.SetTiles(positions, tiles);
      })
      .Func("SetTilesBlock", [](Tilemap& map, BoundsInt box, std::vector<Tile*> tiles) { map.SetTilesBlock(box, tiles); })
      .Func("GetTilesBlock", [](Tilemap& map, BoundsInt box) { return map.GetTilesBlock(box); })
      .Func("GetTile", [](Tilemap& map, Vector3Int p) { return map.GetTile(p); })
      .Func("HasTile", [](Tilemap& map, Vector3Int p) { return map.HasTile(p); })
      .Func("SetColor", [](Tilemap& map, Vector3Int p, engine::Color c) { map.SetColor(p, c); })
      .Func("GetColor", [](Tilemap& map, Vector3Int p) { return map.GetColor(p); })
      .Func("ClearAllTiles", [](Tilemap& map) { map.ClearAllTiles(); })
      .Func("CellToWorld", [](Tilemap& map, Vector3Int p) { return map.CellToWorld(p); })
      .Func("WorldToCell", [](Tilemap& map, engine::Vector3 w) { return map.WorldToCell(w); })
      .Func("GetCellCenterWorld", [](Tilemap& map, Vector3Int p) { return map.GetCellCenterWorld(p); })
      .Var("cellBounds", [](Tilemap& map) { return map.cellBounds(); })
      .End();
  // The mode crosses as a plain number: 1 selects Individual and any other value, such as 0 or 7,
  // selects Chunk, so a script that writes 7 reads back Chunk's number. chunkSize is copied out
  // like a tile's colour, so it too must be assigned whole.
  m.Class<TilemapRenderer, engine::Component>("TilemapRenderer")
      .Var("mode", [](TilemapRenderer& r) { return static_cast<int>(r.mode); },
           [](TilemapRenderer& r, int v) { r.mode = v == 1 ? TilemapRenderer::Mode::Individual : TilemapRenderer::Mode::Chunk; })
      .Var("chunkSize", [](TilemapRenderer& r) { return r.chunkSize; },
           [](TilemapRenderer& r, Vector3Int v) { r.chunkSize = v; })
      .Var("maxChunkCount", [](TilemapRenderer& r) { return r.maxChunkCount; },
           [](TilemapRenderer& r, int v) { r.maxChunkCount = v; })
      .Var("sortingOrder", [](TilemapRenderer& r) { return r.sortingOrder(); },
           [](TilemapRenderer& r, int v) { r.set_sortingOrder(v); })
      .End();
}
