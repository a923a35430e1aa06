// `ferrule bundle build SRC_DIR OUT_DIR`: the bundle builder from the command line.
//
//   int code = ferrule::RunBundleBuild({"build", "content", "out"});   // 0, 1 or 2
#pragma once

#include <string>
#include <vector>

namespace ferrule {

// The command's arguments after "bundle": "build SRC_DIR OUT_DIR". Exit code 0 when built,
// 1 when the build failed, 2 for bad arguments.
int RunBundleBuild(const std::vector<std::string>& args);

// What a build needs before it checks its sources: the animation decoders and the programs
// materials name (idempotent).
void PrepareBundleBuild();

}  // namespace ferrule
