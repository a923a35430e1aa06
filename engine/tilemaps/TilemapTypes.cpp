// Registration of the tile-map kinds.
#include "engine/tilemaps/TilemapTypes.h"

#include "engine/render/RenderPipeline.h"
#include "engine/tilemaps/Grid.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"

namespace engine {

// Registers the tile-map kinds once: a static flag makes later calls return at once, and the
// Renderer base goes before TilemapRenderer, which names it as its base.
void TilemapTypes::Register() {
  static bool done = false;
  if (done) return;
  done = true;
  RenderPipeline::RegisterComponentTypes();  // the Renderer base
  Grid::RegisterComponentType();
  Tilemap::RegisterComponentType();
  TilemapRenderer::RegisterComponentType();
  ScriptableObject::RegisterClass<Tile>("Tile");
}

}  // namespace engine
