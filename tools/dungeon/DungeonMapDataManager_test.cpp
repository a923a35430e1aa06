// The chunk manager: rotation of cells, tiles, routes and definitions together; the exits and
// collider summaries; the list operations; and the by-name forms refusing bad texts.
#include "tools/dungeon/DungeonMapDataManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Record.h"
#include "engine/tilemaps/Tilemap.h"
#include "engine/tilemaps/TilemapRenderer.h"

namespace Kestle::MapEditor {
namespace {

using engine::GameObject;
using engine::LogLevel;

// The tiles belong to a function-local static vector, so the raw pointers handed out stay valid
// until the program ends; when the vector grows, the owning pointers move but the tiles do not.
// Each call makes a new tile, even for a name used before, so tests compare against the fixture's
// own pointers.
engine::Tile* MakeTile(const std::string& name) {
  static std::vector<std::unique_ptr<engine::Tile>> owned;
  owned.push_back(std::make_unique<engine::Tile>());
  owned.back()->set_name(name);
  return owned.back().get();
}

// Tests build their scene in two stages: AddChunk hangs chunks under the inactive root, then Wake
// adds the manager and activates the root, so ReInit finds the chunks already in place. A chunk
// added by hand after Wake would not be in the list until ReInit runs again.
class DungeonManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDungeonTypes();
    // Copies go through scene data, which names tiles.
    engine::SceneAssets::SetResolver([this](std::string_view name) -> engine::Object* {
      return name == "stone" ? stone : name == "moss" ? moss : nullptr;
    });
    root = GameObject::Create("Chunks");
    root->SetActive(false);  // so the manager wakes once its chunks are there
  }

  // A chunk under the manager with a "wall" child (the table's "collider" comes from Init).
  TileChunk* AddChunk(int32_t id, int32_t order, bool wall = true) {
    GameObject* go = GameObject::Create("chunk" + std::to_string(id), root->transform());
    // The wall is made before Init adds the collider, which makes it child 0 and the collider
    // child 1. The layer indices in the selection test depend on this order.
    if (wall) GameObject::Create("wall", go->transform())->AddComponent<engine::Tilemap>();
    auto* chunk = go->AddComponent<TileChunk>();
    chunk->Init(id, order, {9, 9});
    return chunk;
  }
  DungeonMapDataManager* Wake() {
    auto* mgr = root->AddComponent<DungeonMapDataManager>();
    root->SetActive(true);
    return mgr;
  }
  static void Fill(engine::Tilemap* map, engine::Tile* tile) {
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) map->SetTile({x, y, 0}, tile);
  }
  static std::vector<int32_t> Ids(const DungeonMapDataManager& mgr) {
    std::vector<int32_t> ids;
    // A destroyed entry shows up as -999, so a stale handle fails the list comparison instead of
    // being dereferenced.
    for (const auto& h : mgr.tileChunkList) ids.push_back(h ? h->id : -999);
    return ids;
  }

  // The resolver captures this fixture, so it has to be removed before the fixture dies; a later
  // lookup would otherwise go through a dangling pointer.
  void TearDown() override { engine::SceneAssets::SetResolver(nullptr); }

  engine::Player player;
  GameObject* root = nullptr;
  engine::Tile* stone = MakeTile("stone");
  engine::Tile* moss = MakeTile("moss");
};

TEST_F(DungeonManagerTest, QuarterTurnsWalkTheCornersAndKeepStrayIndices) {
  DungeonMapDataManager* mgr = Wake();
  struct Case {
    int32_t index, turns, expected;
  };
  // With index = x + 9 * y, one turn maps (x, y) to (8 - y, x). Index 1 is (1, 0), which goes to
  // (8, 1), then (7, 8), then (0, 7), and that is 63. The centre, 40, maps to itself, and four
  // turns lead back to the start.
  for (const Case& c : {Case{0, 1, 8}, Case{8, 1, 80}, Case{80, 1, 72}, Case{72, 1, 0}, Case{1, 3, 63},
                        Case{40, 1, 40}, Case{17, 4, 17}, Case{5, 0, 5}, Case{23, 2, 57}})
    EXPECT_EQ(mgr->TransformPosIndexByRotation(c.index, c.turns), c.expected) << c.index << " x" << c.turns;
  engine::ScopedLogCapture capture;
  // Valid indices run from 0 to 80. Anything outside comes back unchanged, with one warning per
  // call, hence two lines for these two calls.
  EXPECT_EQ(mgr->TransformPosIndexByRotation(81, 1), 81);
  EXPECT_EQ(mgr->TransformPosIndexByRotation(-3, 2), -3);
  EXPECT_EQ(capture.Lines(LogLevel::Warning).size(), 2u);
}

TEST_F(DungeonManagerTest, RotationTurnsTilesRoutesAndDefinitionsTogether) {
  TileChunk* chunk = AddChunk(4, 0);
  DungeonMapDataManager* mgr = Wake();
  struct Case {
    int32_t degree;
    int32_t x, y;  // where the content of (1, 0) lands
  };
  // A chunk turn of 90 degrees sends (x, y) to (y, 8 - x), so (1, 0) lands on (0, 7), index 63.
  // That is three turns of TransformPosIndexByRotation, not one; 270 degrees matches a single
  // turn. Degree 0 comes last so that the definition ends at index 1, the value the refused call
  // below is checked against.
  for (const Case& c : {Case{90, 0, 7}, Case{180, 7, 8}, Case{270, 8, 1}, Case{0, 1, 0}}) {
    engine::Tilemap* collider = chunk->LayerMap("collider");
    engine::Tilemap* wall = chunk->LayerMap("wall");
    // The same chunk serves all four cases, so its layers, rotation, routes and definitions are
    // reset before each turn.
    collider->ClearAllTiles();
    wall->ClearAllTiles();
    collider->SetTile({1, 0, 0}, stone);
    wall->SetTile({1, 0, 0}, moss);
    chunk->ratation = 300;
    auto route = std::make_shared<TileChunkRoute>();
    route->route_type = ROUTE_TYPE::RANDOM;
    // One cell that moves, the centre that stays put, and an index beyond the grid that must pass
    // through untouched.
    route->pos = {1, 40, 99};
    auto def = std::make_shared<TileChunkPosDef>();
    def->pos = 1;
    def->rotation = 300;
    def->rotation_type = ROTATION_TYPE::CHANGE;
    chunk->routes = {route};
    chunk->posDefs = {def};

    mgr->RotateTileChunk(chunk, c.degree);
    const int32_t landed = c.x + 9 * c.y;
    SCOPED_TRACE(c.degree);
    EXPECT_EQ(collider->GetTile({c.x, c.y, 0}), stone);
    EXPECT_EQ(wall->GetTile({c.x, c.y, 0}), moss);
    // A count of one shows that the old cell was emptied, not just copied to its new place.
    EXPECT_EQ(collider->cellCount(), 1u);
    EXPECT_EQ(chunk->routes[0]->route_type, ROUTE_TYPE::RANDOM);
    EXPECT_EQ(chunk->routes[0]->pos, (std::vector<int32_t>{landed, 40, 99}));
    // The local pointer keeps the old route alive, so a new route cannot reuse its address and
    // make this comparison misleading.
    EXPECT_NE(chunk->routes[0], route);  // replaced, not edited
    EXPECT_EQ(chunk->posDefs[0]->pos, landed);
    // Starting from 300 forces the sum past a full circle for 90, 180 and 270: 300 + 90 gives 30,
    // not 390.
    EXPECT_EQ(chunk->posDefs[0]->rotation, (c.degree + 300) % 360);
    EXPECT_EQ(chunk->posDefs[0]->rotation_type, ROTATION_TYPE::CHANGE);
    EXPECT_FLOAT_EQ(chunk->ratation, static_cast<float>((300 + c.degree) % 360));
  }

  // Other angles are refused and change nothing.
  engine::ScopedLogCapture capture;
  mgr->RotateTileChunk(chunk, 45);
  EXPECT_EQ(chunk->posDefs[0]->pos, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "45 degrees"));
}

TEST_F(DungeonManagerTest, ExitsAndCollidersFollowTheWallAndColliderLayers) {
  TileChunk* open = AddChunk(1, 0);
  TileChunk* walled = AddChunk(2, 1);
  DungeonMapDataManager* mgr = Wake();
  Fill(walled->LayerMap("wall"), stone);
  walled->LayerMap("wall")->SetTile({4, 8, 0}, nullptr);
  open->LayerMap("collider")->SetTile({3, 2, 0}, stone);
  open->LayerMap("collider")->SetTile({8, 8, 0}, moss);

  auto exits = mgr->GetTileChunkAdjacencyData();
  ASSERT_EQ(exits.size(), 2u);
  EXPECT_EQ(exits[0].chunkID, 1);
  // An empty wall layer leaves all four edges open: 1 + 2 + 4 + 8 = 15. The cases below tie bit 1
  // to the edge y = 8, bit 2 to x = 0, bit 4 to y = 0 and bit 8 to x = 8.
  EXPECT_EQ(exits[0].tileAdjacencyData.exitMask, 15);
  EXPECT_EQ(exits[1].tileAdjacencyData.exitMask, 1);
  // One opening per edge, each alone.
  for (auto [x, y, bit] : {std::tuple{0, 4, 2}, std::tuple{4, 0, 4}, std::tuple{8, 4, 8}}) {
    // Refilling closes the opening left by the previous case, so just one bit can be set.
    Fill(walled->LayerMap("wall"), stone);
    walled->LayerMap("wall")->SetTile({x, y, 0}, nullptr);
    EXPECT_EQ(mgr->GetTileChunkAdjacencyData()[1].tileAdjacencyData.exitMask, bit);
  }
  // A turn of 90 carries the opening at (4, 8) to (8, 4): the exit moves from bit 1 to bit 8.
  walled->LayerMap("wall")->SetTile({8, 4, 0}, stone);
  walled->LayerMap("wall")->SetTile({4, 8, 0}, nullptr);
  mgr->RotateTileChunk(walled, 90);
  EXPECT_EQ(mgr->GetTileChunkAdjacencyData()[1].tileAdjacencyData.exitMask, 8);

  auto colliders = mgr->GetTileChunkColliderData();
  ASSERT_EQ(colliders.size(), 2u);
  std::set<int> blocked;
  for (int i = 0; i < 81; ++i)
    if (colliders[0].tileColliderDataArray[i].type == 1) blocked.insert(i);
  // Cell (3, 2) is index 21 and (8, 8) is index 80. One holds stone and the other moss, so the
  // kind of tile makes no difference to blocking.
  EXPECT_EQ(blocked, (std::set<int>{3 + 9 * 2, 80}));
  EXPECT_EQ(ColliderJson({colliders[0]}).rfind(R"([{"chunkID":1,"tileColliderDataArray":[0,0,0)", 0), 0u);
}

TEST_F(DungeonManagerTest, ChunksWithoutTheirLayersFailTheSummariesByIdAndChild) {
  AddChunk(1, 0);
  AddChunk(7, 1, /*wall=*/false);
  DungeonMapDataManager* mgr = Wake();
  try {
    // Chunk 1 has its wall, so the error has to come from the second entry: a single incomplete
    // chunk fails the whole call, and no partial list is returned.
    mgr->GetTileChunkAdjacencyData();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "tile chunk 7 has no \"wall\" tilemap");
  }
  // The layer is destroyed after waking because ReInit would have restored it.
  GameObject::DestroyImmediate(mgr->tileChunkList[0]->LayerChild("collider"));
  EXPECT_THROW(mgr->GetTileChunkColliderData(), std::runtime_error);
  // The by-name form logs the error instead.
  engine::ScopedLogCapture capture;
  mgr->SendMessage("GetTileChunkColliderData");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "GetTileChunkColliderData: tile chunk 1 has no \"collider\" tilemap"));
}

TEST_F(DungeonManagerTest, ReInitListsEveryChunkByOrderAndRestoresTheirLayers) {
  AddChunk(30, 2);
  TileChunk* first = AddChunk(10, 0);
  AddChunk(20, 2);
  GameObject* bare = GameObject::Create("bare", root->transform());  // becomes a chunk of order -1
  GameObject::DestroyImmediate(first->LayerChild("collider"));
  AddChunk(40, 1)->gameObject()->SetActive(false);                   // listed though inactive
  DungeonMapDataManager* mgr = Wake();

  // The orders are -1, 0, 1, 2 and 2. Chunks 30 and 20 tie, and 30 was placed under the root
  // first. The leading 0 is the id of the chunk added to the bare object.
  EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{0, 10, 40, 30, 20}));  // ties in tree order
  EXPECT_NE(first->LayerMap("collider"), nullptr);
  // This layer was destroyed before waking, so the settings checked here are those ReInit gives to
  // a rebuilt one.
  auto* renderer = first->LayerChild("collider")->GetComponent<engine::TilemapRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->maxChunkCount, 4);
  EXPECT_EQ(renderer->sortOrder, engine::TilemapRenderer::SortOrder::TopRight);
  EXPECT_EQ(first->LayerMap("collider")->orientation, engine::Grid::Orientation::XZ);
  EXPECT_NE(bare->GetComponent<TileChunkDebugDraw>(), nullptr);
}

TEST_F(DungeonManagerTest, NewCloneDeleteRenumberAndRepeatedIds) {
  TileChunk* a = AddChunk(5, 0);
  a->LayerMap("collider")->SetTile({2, 2, 0}, stone);
  DungeonMapDataManager* mgr = Wake();

  GameObject* made = mgr->OnNewTileChunk(9);
  EXPECT_EQ(made->name(), "tilemap_chunk");
  EXPECT_FALSE(made->activeSelf());
  EXPECT_EQ(made->GetComponent<TileChunk>()->order, 1);
  EXPECT_NE(made->GetComponent<TileChunkDebugDraw>(), nullptr);
  EXPECT_NE(made->GetComponent<TileChunk>()->LayerMap("collider"), nullptr);

  GameObject* copy1 = mgr->CloneTileChunk(a);
  mgr->CloneTileChunk(a);
  // Clones go to the end of the list whatever their order: both copies have order 0 yet stand
  // after chunk 9, whose order is 1.
  EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{5, 9, 5, 5}));
  auto* cloned = copy1->GetComponent<TileChunk>();
  EXPECT_EQ(cloned->order, 0);  // a copy keeps order, name and tiles
  EXPECT_EQ(copy1->name(), "chunk5");
  EXPECT_EQ(cloned->LayerMap("collider")->GetTile({2, 2, 0}), stone);
  EXPECT_EQ(copy1->transform()->parent(), root->transform());
  mgr->CheckRepeatedTileID();
  // The first 5 does not count as a repeat, but each later one adds an entry, so three chunks with
  // id 5 give two entries.
  EXPECT_EQ(mgr->repeatedTileChunkID, (std::vector<int32_t>{5, 5}));

  mgr->OnDeleteTileChunk(made->GetComponent<TileChunk>());
  EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{5, 5, 5}));
  EXPECT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(cloned->order, 0);  // the others keep theirs
  mgr->OnDeleteTileChunk(nullptr);
  // Neither 7 nor 8 is a position in this list of three, yet the call still renumbers: the orders
  // go from 0, 0, 0 to 0, 1, 2, matching list positions.
  mgr->OnTileChunkOrderChanged(7, 8);
  for (size_t p = 0; p < mgr->tileChunkList.size(); ++p) EXPECT_EQ(mgr->tileChunkList[p]->order, static_cast<int>(p));
}

TEST_F(DungeonManagerTest, SelectionShowsOneChunkAndItsChosenLayer) {
  TileChunk* a = AddChunk(1, 0);
  TileChunk* b = AddChunk(2, 1);
  DungeonMapDataManager* mgr = Wake();
  // b's children: "wall" (0), "collider" (1).
  mgr->OnTileChunkSelected(b, 1, true, false);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->LayerChild("wall")->activeSelf());
  EXPECT_TRUE(b->LayerChild("collider")->activeSelf());
  EXPECT_FALSE(b->gameObject()->GetComponent<TileChunkDebugDraw>()->enabled());

  // With onlyShowSelectLayer false, choosing layer 1 does not hide the wall, which is layer 0.
  mgr->OnTileChunkSelected(a, 1, false, true);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_TRUE(a->LayerChild("wall")->activeSelf());
  EXPECT_TRUE(a->gameObject()->GetComponent<TileChunkDebugDraw>()->enabled());
}

TEST_F(DungeonManagerTest, ByNameTextsRunTheOperationsAndBadOnesChangeNothing) {
  TileChunk* a = AddChunk(3, 0);
  a->LayerMap("collider")->SetTile({1, 0, 0}, stone);
  DungeonMapDataManager* mgr = Wake();
  {
    engine::ScopedLogCapture capture;
    mgr->SendMessage("OnNewTileChunk", "12");
    mgr->SendMessage("CloneTileChunk", "0");
    // The clone was taken before this turn, so only the original at position 0 has its tile moved,
    // from (1, 0) to (0, 7).
    mgr->SendMessage("RotateTileChunk", "0 90");
    // The four integers are list position, layer index, only-this-layer flag and debug-draw flag.
    // Position 2 is the clone, which becomes the visible chunk.
    mgr->SendMessage("OnTileChunkSelected", "2 0 1 1");
    mgr->SendMessage("CheckRepeatedTileID");
    mgr->SendMessage("GetTileChunkAdjacencyData");
    EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{3, 12, 3}));
    EXPECT_EQ(a->LayerMap("collider")->GetTile({0, 7, 0}), stone);
    EXPECT_TRUE(mgr->tileChunkList[2]->gameObject()->activeSelf());
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "CheckRepeatedTileID: [3]"));
    // The new chunk has no wall.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "tile chunk 12 has no \"wall\" tilemap"));
  }
  struct Case {
    const char* method;
    const char* text;
  };
  // The list has three entries, so positions 3, 5, 7 and 9 name nothing. The other texts fail on
  // too few or too many integers, a number beyond 32 bits, a hexadecimal form, a negative
  // position, an angle of 45, or a flag of 2.
  for (const Case& c : {Case{"OnNewTileChunk", ""}, Case{"OnNewTileChunk", "twelve"}, Case{"OnNewTileChunk", "1 2"},
                        Case{"OnNewTileChunk", "99999999999"}, Case{"CloneTileChunk", "3"},
                        Case{"CloneTileChunk", "-1"}, Case{"OnDeleteTileChunk", "0x1"},
                        Case{"OnDeleteTileChunk", "7"}, Case{"RotateTileChunk", "0 45"},
                        Case{"RotateTileChunk", "0"}, Case{"RotateTileChunk", "5 90"},
                        Case{"OnTileChunkSelected", "0 0 2 0"}, Case{"OnTileChunkSelected", "0 0 1"},
                        Case{"OnTileChunkSelected", "9 0 0 0"}, Case{"OnTileChunkOrderChanged", "1"}}) {
    // A fresh capture for each case keeps the count at exactly one error line per bad text.
    engine::ScopedLogCapture capture;
    mgr->SendMessage(c.method, c.text);
    const std::string expected = std::string(c.method) + "(\"" + c.text + "\")";
    // This must be an ASSERT, since the next check indexes the first line and would read past an
    // empty list.
    ASSERT_EQ(capture.Lines(LogLevel::Error).size(), 1u) << expected;
    EXPECT_EQ(capture.Lines(LogLevel::Error)[0].rfind(expected, 0), 0u) << capture.Lines(LogLevel::Error)[0];
    EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{3, 12, 3})) << expected;
    EXPECT_EQ(a->LayerMap("collider")->GetTile({0, 7, 0}), stone) << expected;
    EXPECT_TRUE(mgr->tileChunkList[2]->gameObject()->activeSelf()) << expected;
  }
  // Position 1 is the chunk with id 12, so only the two chunks with id 3 remain.
  mgr->SendMessage("OnDeleteTileChunk", "1");
  EXPECT_EQ(Ids(*mgr), (std::vector<int32_t>{3, 3}));
}

}  // namespace
}  // namespace Kestle::MapEditor
