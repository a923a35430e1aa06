// The chunk report command.
#include "tools/dungeon/DungeonReport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneData.h"
#include "tools/dungeon/DungeonMapDataManager.h"

namespace Kestle::MapEditor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: ferrule dungeon report FILE\n";

// Climbs from the object to its root, putting each parent's name in front, so a child "b" of root
// "a" gives "a/b".
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (engine::Transform* p = go->transform()->parent(); p != nullptr; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// Builds the whole document before anything is printed. If a summary throws because a chunk lacks
// a layer, the caller gets no partial report for this manager.
nlohmann::ordered_json Report(DungeonMapDataManager& mgr) {
  mgr.CheckRepeatedTileID();
  const std::vector<TileChunkAdjacencyData> exits = mgr.GetTileChunkAdjacencyData();
  const std::vector<TileChunkColliderData> colliders = mgr.GetTileChunkColliderData();
  nlohmann::ordered_json chunks = nlohmann::ordered_json::array();
  size_t i = 0;
  for (const engine::Handle<TileChunk>& h : mgr.tileChunkList) {
    // The summaries skip destroyed entries, so i counts live chunks rather than list positions.
    // Advancing it here as well would pair later chunks with the wrong exits and colliders.
    if (!h) continue;
    nlohmann::ordered_json chunk;
    chunk["id"] = h->id;
    chunk["order"] = h->order;
    chunk["exitMask"] = exits[i].tileAdjacencyData.exitMask;
    chunk["collider"] = nlohmann::ordered_json::array();
    for (const TileColliderData& c : colliders[i].tileColliderDataArray) chunk["collider"].push_back(c.type);
    chunks.push_back(std::move(chunk));
    ++i;
  }
  nlohmann::ordered_json doc;
  doc["manager"] = PathOf(mgr.gameObject());
  doc["chunks"] = std::move(chunks);
  doc["repeatedTileChunkID"] = mgr.repeatedTileChunkID;
  return doc;
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the file or at least one manager fails, and 0 otherwise.
// Reports go to out and messages to err.
int RunDungeonCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2 || args[0] != "report") {
    err << kUsage;
    return 2;
  }
  const fs::path file = args[1];
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // On some platforms a directory opens as a stream without error, so it is ruled out separately.
  if (!in || fs::is_directory(file, ec)) {
    err << "ferrule dungeon report: cannot read " << file.string() << "\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  fs::path data = fs::absolute(file, ec).parent_path();
  // Looks upwards for the nearest folder named "Data". For /game/Data/maps/a.json that is
  // /game/Data, which makes the streaming folder /game/StreamingAssets. Without a match, the
  // file's own folder is used.
  for (fs::path p = data; !p.empty(); p = p.parent_path()) {
    if (p.filename() == "Data") {
      data = p;
      break;
    }
    // The parent of a filesystem root is the root itself, so without this check the loop would
    // never end.
    if (p == p.parent_path()) break;
  }
  engine::Application::Configure({data.string(), (data.parent_path() / "StreamingAssets").string(),
                                  (data.parent_path() / ".persistent").string()});

  std::vector<engine::GameObject*> roots;
  const std::string error = engine::SceneData::Instantiate(text, nullptr, roots);
  if (!error.empty()) {
    err << "ferrule dungeon report: " << file.string() << " does not load: " << error << "\n";
    return 1;
  }
  std::vector<DungeonMapDataManager*> managers;
  for (engine::GameObject* root : roots) root->GetComponentsInChildren(managers, true);
  int code = 0;
  if (managers.empty()) {
    err << "ferrule dungeon report: " << file.string() << " holds no DungeonMapDataManager\n";
    code = 1;
  }
  for (DungeonMapDataManager* mgr : managers) {
    // A manager under an inactive object never woke, so its list was never built.
    if (!mgr->isActiveAndEnabled()) mgr->ReInit();
    try {
      // Each manager gets one line of JSON. A failure is caught per manager, so the remaining ones
      // are still reported.
      out << Report(*mgr).dump() << "\n";
    } catch (const std::exception& e) {
      err << "ferrule dungeon report: " << PathOf(mgr->gameObject()) << ": " << e.what() << "\n";
      code = 1;
    }
  }
  // The managers belong to these trees, so the roots are destroyed only after the last report.
  for (engine::GameObject* root : roots) engine::Object::DestroyImmediate(root);
  return code;
}

}  // namespace Kestle::MapEditor
