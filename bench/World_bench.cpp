// The world's hot paths against the plain work they do:
//
//   BM_PlantTiles_*     PlantTiles of 10 x 10 chunks of 9 x 9 cells (8,100) per cell and in one
//                       block, against inserting the same cells into a std::unordered_map keyed
//                       by the packed cell;
//   BM_MarchFrame_*     one frame in which 1,000 marches tick, against a loop computing and
//                       writing the same positions;
//   BM_LuaSetTile_*     tm:SetTile(x, y, name) from a script over 27 x 27 cells, against a
//                       registered function of the same arguments that does nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "engine/lua/Lua.h"
#include "engine/tilemaps/Tile.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"
#include "host/HostSetup.h"
#include "scripting/LuaStateMgr.h"
#include "world/MarchArmy.h"
#include "world/TilemapManager.h"
#include "world/WorldTypes.h"

namespace {

using engine::GameObject;
using engine::Tile;

// -- Planting ---------------------------------------------------------------------------------

struct PlantBench {
  engine::Player player;
  Tile tile;
  TilemapManager* manager = nullptr;

  // The map size and renderer mode are set before Init, and the tile slots are filled after it.
  // The 10 x 10 chunks of 9 x 9 cells make 90 x 90 = 8,100 cells, the item count used below.
  explicit PlantBench(engine::TilemapRenderer::Mode mode) {
    RegisterWorldTypes();
    tile.set_name("grass");
    GameObject* go = GameObject::Create("map");
    manager = go->AddComponent<TilemapManager>();
    // Nothing here adds a TilemapRenderer to the object by itself; it comes along with the
    // manager.
    go->GetComponent<engine::TilemapRenderer>()->mode = mode;
    manager->mapSize = {10, 10};
    manager->Init();
    for (Tile*& t : manager->mutableTileData()) t = &tile;
  }
};

void PlantTiles(benchmark::State& state, engine::TilemapRenderer::Mode mode) {
  PlantBench bench(mode);
  engine::Tilemap* map = bench.manager->tilemap();
  for (auto _ : state) {
    // Emptying the map is part of the measured time, as it is in the unordered_map loop. Without
    // it, every iteration after the first would only overwrite cells already filled.
    map->ClearAllTiles();
    bench.manager->PlantTiles();
    benchmark::DoNotOptimize(map->cellCount());
  }
  state.SetItemsProcessed(state.iterations() * 8100);
}

void BM_PlantTiles_PerCell(benchmark::State& state) { PlantTiles(state, engine::TilemapRenderer::Mode::Individual); }
void BM_PlantTiles_Chunk(benchmark::State& state) { PlantTiles(state, engine::TilemapRenderer::Mode::Chunk); }

// Packs x into the upper 32 bits of the key and y into the lower, so cell (1, 2) becomes
// 0x100000002. The casts through uint32_t keep a negative y from spreading its sign bits over the
// x half.
void BM_PlantTiles_UnorderedMap(benchmark::State& state) {
  Tile tile;
  std::unordered_map<uint64_t, Tile*> cells;
  for (auto _ : state) {
    // Destroys the entries, so each iteration inserts all 8,100 cells anew instead of assigning to
    // existing ones.
    cells.clear();
    for (int32_t x = 0; x < 90; ++x)
      for (int32_t y = 0; y < 90; ++y)
        cells[(uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y)] = &tile;
    benchmark::DoNotOptimize(cells.size());
  }
  state.SetItemsProcessed(state.iterations() * 8100);
}

BENCHMARK(BM_PlantTiles_PerCell);
BENCHMARK(BM_PlantTiles_Chunk);
BENCHMARK(BM_PlantTiles_UnorderedMap);

// -- Marches ----------------------------------------------------------------------------------

constexpr int kMarches = 1000;
constexpr float kStep = 1.0f / 60;

void BM_MarchFrame_MarchArmy(benchmark::State& state) {
  RegisterWorldTypes();
  engine::Player player;
  for (int i = 0; i < kMarches; ++i) {
    auto* army = GameObject::Create("army")->AddComponent<MarchArmy>();
    // A step every frame, and far more steps than the run takes.
    army->SetArmy({0, 0, 0}, {100, 0, static_cast<float>(i)}, 0, kStep, 1e6f, {});
  }
  // A frame ahead of the loop keeps the armies' first-frame work out of the timing.
  player.Step(kStep);
  for (auto _ : state) player.Step(kStep);
  state.SetItemsProcessed(state.iterations() * kMarches);
}

// The floor does the interpolation and the position write but steps no player, so the frame's own
// overhead appears only in the MarchArmy figure.
void BM_MarchFrame_PlainLoop(benchmark::State& state) {
  engine::Player player;
  struct March {
    engine::Transform* t;
    engine::Vector3 src, dst;
    // Matches the armies above: 1e6 seconds at 1/60 second a step is 60,000,000 steps. The first
    // pass therefore moves a march by 1/60,000,000 of its way.
    int32_t cur = 0, max = 60000000;
  };
  std::vector<March> marches;
  for (int i = 0; i < kMarches; ++i)
    marches.push_back({GameObject::Create("army")->transform(), {0, 0, 0}, {100, 0, static_cast<float>(i)}});
  for (auto _ : state) {
    for (March& m : marches) {
      ++m.cur;
      m.t->set_localPosition(m.src + (m.dst - m.src) * (static_cast<float>(m.cur) / static_cast<float>(m.max)));
    }
    // Makes the compiler treat the positions as read, so the writes cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kMarches);
}

BENCHMARK(BM_MarchFrame_MarchArmy);
BENCHMARK(BM_MarchFrame_PlainLoop);

// -- Scripts setting tiles --------------------------------------------------------------------

struct Nothing {
  // The empty body leaves just the cost of the call from Lua: finding the method and converting
  // two integers and a string.
  void SetTile(int32_t, int32_t, const std::string&) {}
};

struct LuaBench {
  engine::Player player;
  Tile grass;
  Nothing nothing;

  LuaBench() {
    host::Install();
    LuaStateMgr::Instance().Init();
    // The name has to equal the string the scripts pass to SetTile, since they choose the tile by
    // name.
    grass.set_name("grass");
    GameObject* go = GameObject::Create("map");
    auto* tm = go->AddComponent<TilemapManager>();
    tm->resTileBase = {&grass};
    tm->Init();
    lua_State* L = LuaStateMgr::Instance().luaState()->lua();
    // The class is registered before its instance is pushed, so that the script can find SetTile
    // on the object.
    engine::lua::Module(L).Class<Nothing>("Nothing").Func("SetTile", &Nothing::SetTile).End();
    engine::lua::Push(L, tm);
    lua_setglobal(L, "tm");
    engine::lua::Push(L, &nothing);
    lua_setglobal(L, "nothing");
    // Each function copies its global into a local first, so the global is looked up once per call
    // and not 729 times. Both loops are otherwise the same, which leaves the target object as the
    // one difference.
    LuaStateMgr::Instance().DoString(R"(
      function plant_tm() local o = tm for x = 0, 26 do for y = 0, 26 do o:SetTile(x, y, "grass") end end end
      function plant_nothing() local o = nothing for x = 0, 26 do for y = 0, 26 do o:SetTile(x, y, "grass") end end end
    )");
  }
  // The body runs before the members are destroyed, so the Lua state is disposed of while the
  // objects its globals refer to still exist.
  ~LuaBench() { LuaStateMgr::Instance().Dispose(); }

  // The function reference is local to this method and so is released before the destructor
  // disposes of the state. One call sets 27 x 27 = 729 tiles, hence the item count.
  void Run(benchmark::State& state, const char* target) {
    engine::lua::FunctionRef plant = LuaStateMgr::Instance().luaState()->GetFunction(target);
    for (auto _ : state) plant.Call();
    state.SetItemsProcessed(state.iterations() * 729);
  }
};

// The temporary lives until the end of the statement, so setup and disposal fall outside the timed
// loop and the next benchmark starts with a newly initialised state.
void BM_LuaSetTile_TilemapManager(benchmark::State& state) { LuaBench().Run(state, "plant_tm"); }
void BM_LuaSetTile_NothingSameArguments(benchmark::State& state) { LuaBench().Run(state, "plant_nothing"); }

BENCHMARK(BM_LuaSetTile_TilemapManager);
BENCHMARK(BM_LuaSetTile_NothingSameArguments);

}  // namespace
