// The chunk list and its operations.
#include "tools/dungeon/DungeonMapDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/tilemaps/Tilemap.h"

namespace Kestle::MapEditor {

namespace {

constexpr int kW = DungeonMapDataManager::kWidth;

// Exactly count decimal integers separated by ASCII blanks, or nothing.
std::optional<std::vector<int64_t>> ParseInts(const std::string& text, size_t count) {
  std::vector<int64_t> out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (true) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) break;
    int64_t v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || (next < end && *next != ' ' && *next != '\t')) return std::nullopt;
    out.push_back(v);
    p = next;
  }
  if (out.size() != count) return std::nullopt;
  return out;
}

void BadText(const char* method, const std::string& text, const std::string& why) {
  engine::Log::Error(std::string(method) + "(\"" + text + "\"): " + why);
}

bool IsFlag(int64_t v) { return v == 0 || v == 1; }

// One quarter turn: (x, y) to (8 - y, x).
int32_t QuarterTurn(int32_t index) {
  const int32_t x = index % kW, y = index / kW;
  return (kW - 1 - y) + kW * x;
}

engine::Tilemap* RequiredMap(const TileChunk& chunk, const char* child) {
  engine::Tilemap* map = chunk.LayerMap(child);
  if (map == nullptr)
    throw std::runtime_error("tile chunk " + std::to_string(chunk.id) + " has no \"" + child + "\" tilemap");
  return map;
}

const engine::BoundsInt kChunkBox{{0, 0, 0}, {DungeonMapDataManager::kWidth, DungeonMapDataManager::kHeight, 1}};

}  // namespace

void DungeonMapDataManager::ReInit() {
  tileChunkList.clear();
  engine::Transform* root = transform();
  for (int i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    auto* chunk = child->GetComponent<TileChunk>();
    if (chunk == nullptr) chunk = child->AddComponent<TileChunk>();
    chunk->Init(chunk->id, chunk->order, chunk->tileChunkSize);
    if (child->GetComponent<TileChunkDebugDraw>() == nullptr) child->AddComponent<TileChunkDebugDraw>();
  }
  for (TileChunk* chunk : gameObject()->GetComponentsInChildren<TileChunk>(true)) tileChunkList.emplace_back(chunk);
  // Stable: chunks of one order stay in tree order.
  std::stable_sort(tileChunkList.begin(), tileChunkList.end(),
                   [](const engine::Handle<TileChunk>& a, const engine::Handle<TileChunk>& b) {
                     return a->order < b->order;
                   });
}

engine::GameObject* DungeonMapDataManager::OnNewTileChunk(int32_t chunkID) {
  engine::GameObject* go = engine::GameObject::Create("tilemap_chunk", transform());
  go->SetActive(false);
  auto* chunk = go->AddComponent<TileChunk>();
  chunk->Init(chunkID, static_cast<int32_t>(tileChunkList.size()), {kWidth, kHeight});
  tileChunkList.emplace_back(chunk);
  go->AddComponent<TileChunkDebugDraw>();
  return go;
}

engine::GameObject* DungeonMapDataManager::CloneTileChunk(TileChunk* chunk) {
  if (chunk == nullptr) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(chunk->gameObject(), transform(), false);
  if (copy == nullptr) return nullptr;
  copy->set_name(chunk->gameObject()->name());  // a copy is the same chunk again, id and all
  if (auto* copied = copy->GetComponent<TileChunk>()) tileChunkList.emplace_back(copied);
  return copy;
}

void DungeonMapDataManager::OnDeleteTileChunk(TileChunk* chunk) {
  if (chunk == nullptr || chunk->gameObject() == nullptr) return;
  // The entry goes too, so the list never names a destroyed chunk; the others keep their order.
  std::erase_if(tileChunkList, [chunk](const engine::Handle<TileChunk>& h) { return h.get() == chunk; });
  engine::GameObject* go = chunk->gameObject();
  go->transform()->SetParent(nullptr, true);
  engine::Object::DestroyImmediate(go);
}

void DungeonMapDataManager::OnTileChunkOrderChanged(int32_t, int32_t) {
  for (size_t p = 0; p < tileChunkList.size(); ++p) {
    TileChunk* chunk = tileChunkList[p].get();
    if (chunk != nullptr && chunk->order != static_cast<int32_t>(p)) chunk->order = static_cast<int32_t>(p);
  }
}

void DungeonMapDataManager::OnTileChunkSelected(TileChunk* chunk, int32_t layerIndex, bool onlyShowSelectLayer,
                                                bool showDebugDraw) {
  for (TileChunk* other : gameObject()->GetComponentsInChildren<TileChunk>(false))
    other->gameObject()->SetActive(other == chunk);
  if (chunk == nullptr) return;
  chunk->gameObject()->SetActive(true);
  if (auto* debug = chunk->gameObject()->GetComponent<TileChunkDebugDraw>()) debug->set_enabled(showDebugDraw);
  engine::Transform* t = chunk->transform();
  for (int i = 0; i < t->childCount(); ++i)
    t->GetChild(i)->gameObject()->SetActive(!onlyShowSelectLayer || i == layerIndex);
}

void DungeonMapDataManager::CheckRepeatedTileID() {
  repeatedTileChunkID.clear();
  std::vector<int32_t> seen;
  for (const engine::Handle<TileChunk>& h : tileChunkList) {
    if (!h) continue;
    if (std::find(seen.begin(), seen.end(), h->id) != seen.end())
      repeatedTileChunkID.push_back(h->id);
    else
      seen.push_back(h->id);
  }
}

int32_t DungeonMapDataManager::TransformPosIndexByRotation(int32_t posIndex, int32_t rotateNum) {
  if (posIndex < 0 || posIndex >= kCells) {
    engine::Log::Warning("TransformPosIndexByRotation: cell index " + std::to_string(posIndex) +
                         " is outside 0..80 and stays as it is");
    return posIndex;
  }
  for (int32_t i = 0; i < rotateNum % 4; ++i) posIndex = QuarterTurn(posIndex);
  return posIndex;
}

void DungeonMapDataManager::RotateTileChunk(TileChunk* chunk, int32_t degree) {
  if (chunk == nullptr) return;
  if (degree != 0 && degree != 90 && degree != 180 && degree != 270) {
    engine::Log::Error("RotateTileChunk: " + std::to_string(degree) + " degrees; 0, 90, 180 or 270 expected");
    return;
  }
  const int32_t n = (degree >= 90 && degree < 180) ? 3 : (degree >= 270 && degree < 360) ? 1 : degree / 90;
  chunk->ratation = std::fmod(chunk->ratation + static_cast<float>(degree), 360.0f);
  for (std::shared_ptr<TileChunkRoute>& route : chunk->routes) {
    if (!route) continue;
    auto turned = std::make_shared<TileChunkRoute>();
    turned->route_type = route->route_type;
    for (int32_t cell : route->pos) turned->pos.push_back(TransformPosIndexByRotation(cell, n));
    route = std::move(turned);
  }
  for (std::shared_ptr<TileChunkPosDef>& def : chunk->posDefs) {
    if (!def) continue;
    auto turned = std::make_shared<TileChunkPosDef>();
    turned->pos = TransformPosIndexByRotation(def->pos, n);
    turned->rotation = static_cast<int32_t>((int64_t{degree} + def->rotation) % 360);
    // The rotation kind is kept: a turned chunk's fixed or changing definitions stay what they were.
    turned->rotation_type = def->rotation_type;
    def = std::move(turned);
  }
  // The table's layers and the wall, which turns with them so exits follow the collider.
  std::vector<std::string> names;
  for (const TileMapLayer& layer : TileChunkManager::layers()) names.push_back(layer.name);
  if (std::find(names.begin(), names.end(), "wall") == names.end()) names.push_back("wall");
  const int32_t k = degree / 90;
  for (const std::string& name : names) {
    engine::Tilemap* map = chunk->LayerMap(name);
    if (map == nullptr) continue;
    const std::vector<engine::Tile*> old = map->GetTilesBlock(kChunkBox);
    std::vector<engine::Tile*> turned(old.size(), nullptr);
    for (int32_t p = 0; p < kCells; ++p) {
      int32_t from = p;
      for (int32_t i = 0; i < k; ++i) from = QuarterTurn(from);
      turned[static_cast<size_t>(p)] = old[static_cast<size_t>(from)];
    }
    map->SetTilesBlock(kChunkBox, turned);
  }
}

std::vector<TileChunkAdjacencyData> DungeonMapDataManager::GetTileChunkAdjacencyData() const {
  std::vector<TileChunkAdjacencyData> out;
  for (const engine::Handle<TileChunk>& h : tileChunkList) {
    if (!h) continue;
    const engine::Tilemap* wall = RequiredMap(*h, "wall");
    uint8_t mask = 0;
    for (int i = 0; i < kWidth; ++i) {
      if (!wall->HasTile({i, kHeight - 1, 0})) mask |= 1;
      if (!wall->HasTile({0, i, 0})) mask |= 2;
      if (!wall->HasTile({i, 0, 0})) mask |= 4;
      if (!wall->HasTile({kWidth - 1, i, 0})) mask |= 8;
    }
    out.push_back({h->id, {mask}});
  }
  return out;
}

std::vector<TileChunkColliderData> DungeonMapDataManager::GetTileChunkColliderData() const {
  std::vector<TileChunkColliderData> out;
  for (const engine::Handle<TileChunk>& h : tileChunkList) {
    if (!h) continue;
    const engine::Tilemap* collider = RequiredMap(*h, "collider");
    TileChunkColliderData data;
    data.chunkID = h->id;
    for (int i = 0; i < kCells; ++i)
      data.tileColliderDataArray[static_cast<size_t>(i)].type = collider->HasTile({i % kWidth, i / kWidth, 0}) ? 1 : 0;
    out.push_back(data);
  }
  return out;
}

// -- By name ------------------------------------------------------------------------------

TileChunk* DungeonMapDataManager::ChunkAt(const char* method, const std::string& text, int64_t position) {
  if (position < 0 || position >= static_cast<int64_t>(tileChunkList.size())) {
    BadText(method, text, "no chunk at list position " + std::to_string(position) + " (the list holds " +
                              std::to_string(tileChunkList.size()) + ")");
    return nullptr;
  }
  TileChunk* chunk = tileChunkList[static_cast<size_t>(position)].get();
  if (chunk == nullptr) BadText(method, text, "the chunk at list position " + std::to_string(position) + " is gone");
  return chunk;
}

void DungeonMapDataManager::ByNameNew(const std::string& text) {
  auto v = ParseInts(text, 1);
  if (!v || *v->begin() < INT32_MIN || *v->begin() > INT32_MAX)
    return BadText("OnNewTileChunk", text, "one chunk id expected");
  OnNewTileChunk(static_cast<int32_t>((*v)[0]));
}

void DungeonMapDataManager::ByNameClone(const std::string& text) {
  auto v = ParseInts(text, 1);
  if (!v) return BadText("CloneTileChunk", text, "one list position expected");
  if (TileChunk* chunk = ChunkAt("CloneTileChunk", text, (*v)[0])) CloneTileChunk(chunk);
}

void DungeonMapDataManager::ByNameDelete(const std::string& text) {
  auto v = ParseInts(text, 1);
  if (!v) return BadText("OnDeleteTileChunk", text, "one list position expected");
  if (TileChunk* chunk = ChunkAt("OnDeleteTileChunk", text, (*v)[0])) OnDeleteTileChunk(chunk);
}

void DungeonMapDataManager::ByNameOrderChanged(const std::string& text) {
  if (!ParseInts(text, 0) && !ParseInts(text, 2))
    return BadText("OnTileChunkOrderChanged", text, "nothing or two orders expected");
  OnTileChunkOrderChanged(0, 0);
}

void DungeonMapDataManager::ByNameSelected(const std::string& text) {
  auto v = ParseInts(text, 4);
  if (!v || (*v)[1] < INT32_MIN || (*v)[1] > INT32_MAX || !IsFlag((*v)[2]) || !IsFlag((*v)[3]))
    return BadText("OnTileChunkSelected", text,
                   "\"position layer onlyShowSelectLayer showDebugDraw\" expected, the last two 0 or 1 "
                   "(position -1: no chunk)");
  TileChunk* chunk = nullptr;
  if ((*v)[0] != -1 && (chunk = ChunkAt("OnTileChunkSelected", text, (*v)[0])) == nullptr) return;
  OnTileChunkSelected(chunk, static_cast<int32_t>((*v)[1]), (*v)[2] == 1, (*v)[3] == 1);
}

void DungeonMapDataManager::ByNameRotate(const std::string& text) {
  auto v = ParseInts(text, 2);
  if (!v || ((*v)[1] != 0 && (*v)[1] != 90 && (*v)[1] != 180 && (*v)[1] != 270))
    return BadText("RotateTileChunk", text, "\"position degrees\" expected, degrees 0, 90, 180 or 270");
  if (TileChunk* chunk = ChunkAt("RotateTileChunk", text, (*v)[0])) RotateTileChunk(chunk, static_cast<int32_t>((*v)[1]));
}

void DungeonMapDataManager::ByNameRepeated() {
  CheckRepeatedTileID();
  engine::Log::Info("CheckRepeatedTileID: " + nlohmann::json(repeatedTileChunkID).dump());
}

void DungeonMapDataManager::ByNameAdjacency() {
  try {
    engine::Log::Info("GetTileChunkAdjacencyData: " + AdjacencyJson(GetTileChunkAdjacencyData()));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GetTileChunkAdjacencyData: ") + e.what());
  }
}

void DungeonMapDataManager::ByNameCollider() {
  try {
    engine::Log::Info("GetTileChunkColliderData: " + ColliderJson(GetTileChunkColliderData()));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GetTileChunkColliderData: ") + e.what());
  }
}

std::string AdjacencyJson(const std::vector<TileChunkAdjacencyData>& data) {
  nlohmann::json out = nlohmann::json::array();
  for (const TileChunkAdjacencyData& d : data)
    out.push_back({{"chunkID", d.chunkID}, {"exitMask", d.tileAdjacencyData.exitMask}});
  return out.dump();
}

std::string ColliderJson(const std::vector<TileChunkColliderData>& data) {
  nlohmann::json out = nlohmann::json::array();
  for (const TileChunkColliderData& d : data) {
    nlohmann::json cells = nlohmann::json::array();
    for (const TileColliderData& c : d.tileColliderDataArray) cells.push_back(c.type);
    out.push_back({{"chunkID", d.chunkID}, {"tileColliderDataArray", cells}});
  }
  return out.dump();
}

void DungeonMapDataManager::RegisterComponentType() {
  engine::ComponentType::Register<DungeonMapDataManager>("DungeonMapDataManager")
      .Field("tileChunkList", &DungeonMapDataManager::tileChunkList)
      .Field("repeatedTileChunkID", &DungeonMapDataManager::repeatedTileChunkID)
      .Method("ReInit", &DungeonMapDataManager::ReInit)
      .Method("OnNewTileChunk", &DungeonMapDataManager::ByNameNew)
      .Method("CloneTileChunk", &DungeonMapDataManager::ByNameClone)
      .Method("OnDeleteTileChunk", &DungeonMapDataManager::ByNameDelete)
      .Method("OnTileChunkOrderChanged", &DungeonMapDataManager::ByNameOrderChanged)
      .Method("OnTileChunkSelected", &DungeonMapDataManager::ByNameSelected)
      .Method("RotateTileChunk", &DungeonMapDataManager::ByNameRotate)
      .Method("CheckRepeatedTileID", &DungeonMapDataManager::ByNameRepeated)
      .Method("GetTileChunkAdjacencyData", &DungeonMapDataManager::ByNameAdjacency)
      .Method("GetTileChunkColliderData", &DungeonMapDataManager::ByNameCollider);
}

}  // namespace Kestle::MapEditor
