// `ferrule dungeon report FILE`: loads a scene or object-template file and prints, for each
// chunk manager in it, one JSON line: its path, per listed chunk the id, order, exit mask and
// 81 collider entries, then the repeated chunk ids.
//
//   {"manager": "Chunks", "chunks": [{"id": 3, "order": 0, "exitMask": 5, "collider": [0, 1, ...]}],
//    "repeatedTileChunkID": []}
// Tiles named in the file are found by the scene-asset resolver the caller installed; the
// application's data folder is the nearest folder named "Data" above FILE (else FILE's own).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Kestle::MapEditor {

// Exit code: 0 with the report, 1 when the file does not load, holds no manager or a
// summary fails (the error on err), 2 for bad arguments.
int RunDungeonCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Kestle::MapEditor
