// `ferrule run DIR`: the client on an install folder, until N frames or a quit.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ferrule {

struct RunOptions {
  std::string install_dir;
  std::optional<long> frames;        // none: until a quit is asked for
  std::optional<float> fixed_dt;     // none: real time
  std::optional<std::string> persistent_dir;
  std::optional<std::pair<int, int>> screen;   // none: 1280 x 720
  struct Screenshot {
    long frame;
    std::string path;
  };
  std::vector<Screenshot> screenshots;   // the screen after frame N (from 1) as PNG
  std::optional<std::string> input_file;   // synthetic input played on the run's clock
  std::optional<std::string> scene;        // opened instead of boot.txt's first scene
};

// Reads the arguments after "run"; on error returns none and sets error.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error);

// Runs the client; the process exit code.
int Run(const RunOptions& options);

// SIGINT and SIGTERM: the first asks the run to stop after its frame (a busy script is
// interrupted at its next hook), a second ends the program at once with status 130 or 143.
void InstallStopSignals();
bool StopSignalled();

// Before the first scene loads (again is harmless): every component type scene data may
// name, and the settings reader of the client services.
void SetUpClient();
// The first scene: the first line of <data_dir>/boot.txt; none when it names none.
std::optional<std::string> FirstScene(const std::string& data_dir);

}  // namespace ferrule
