// `ferrule run DIR`: the client on an install folder, until N frames or a quit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ferrule {

struct RunOptions {
  std::string install_dir;
  std::optional<long> frames;        // none: until a quit is asked for
  std::optional<float> fixed_dt;     // none: real time
  std::optional<std::string> persistent_dir;
};

// Reads the arguments after "run"; on error returns none and sets error.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

// Runs the client; the process exit code.
int Run(const RunOptions& options);

}  // namespace ferrule
