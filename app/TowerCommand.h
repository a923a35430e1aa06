// `ferrule tower export DATA_DIR`: the tower editor's layout table from the command line.
//
//   int code = ferrule::RunTower({"export", "tools/editor/Data"});   // 0, 1 or 2
#pragma once

#include <string>
#include <vector>

namespace ferrule {

// The command's arguments after "tower": "export DATA_DIR" writes
// DATA_DIR/TowerEditor/Config/TowerStageConfig.lua from the chapter files beside it and
// prints its path. Exit code 0 when written, 1 when refused (the old file kept), 2 for bad
// arguments.
int RunTower(const std::vector<std::string>& args);

}  // namespace ferrule
