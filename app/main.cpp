// The ferrule executable: `ferrule run` (the client), `ferrule demo` (the client end to end
// against the sample servers), `ferrule bundle build` (the bundle builder) and the editing
// tools' commands (`ferrule tower export`, `ferrule dungeon report`, `ferrule rooms check`).
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/BundleCommand.h"
#include "app/DemoCommand.h"
#include "app/RunCommand.h"
#include "app/TowerCommand.h"
#include "engine/core/Log.h"
#include "tools/dungeon/DungeonReport.h"
#include "tools/rooms/RoomsCheck.h"

namespace {

// Printed by fputs or as a %s argument, never as a format string, so a percent sign in it would
// come out literally. A command added to main needs its lines here too, since neither is derived
// from the other.
constexpr const char* kUsage =
    "usage: ferrule run DIR [--frames N] [--fixed-dt S] [--persistent PATH] [--screen WxH]\n"
    "                       [--screenshot FRAME:PATH]... [--input FILE] [--scene NAME]\n"
    "         run the client on the install folder DIR; each --screenshot writes the screen\n"
    "         after frame FRAME as PNG; --input plays a JSON list of timed taps, drags and text;\n"
    "         --scene opens NAME instead of boot.txt's first scene\n"
    "       ferrule demo [SAMPLE_DIR] [--keep] [--frames N] [--fixed-dt S] [--timeout S] [--screen WxH]\n"
    "         the whole path on a fresh copy of the sample install (default: the repository's\n"
    "         sample/) against its version server and game server on 127.0.0.1\n"
    "       ferrule bundle build SRC_DIR OUT_DIR\n"
    "         build asset bundles, their manifest and assetlist.txt from a source folder\n"
    "       ferrule tower export DATA_DIR\n"
    "         write DATA_DIR/TowerEditor/Config/TowerStageConfig.lua from the chapter files\n"
    "       ferrule dungeon report FILE\n"
    "         print the chunk summaries of each chunk manager in a scene or template file\n"
    "       ferrule rooms check DATA_DIR CONFIG\n"
    "         print each room or thing of a room list whose template is missing\n";

}  // namespace

// Picks the command by the first word and hands it the words that follow; what the command returns
// becomes the exit code. `ferrule tower export Data` gives args {tower, export, Data}, and
// RunTower gets {export, Data}.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The empty test comes first because args[0] doesn't exist without arguments. Past this block
  // args.begin() + 1 is valid in each branch, at worst equal to end().
  if (args.empty() || args[0] == "-h" || args[0] == "--help") {
    // Help that was asked for goes to stdout with 0; a bare `ferrule` is a usage error, so stderr
    // and 2.
    std::fputs(kUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "run") {
    std::string error;
    auto options = ferrule::ParseRunOptions({args.begin() + 1, args.end()}, error);
    // On failure the text in error is printed ahead of the usage; options may be dereferenced only
    // past this return.
    if (!options) {
      std::fprintf(stderr, "ferrule run: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
    return ferrule::Run(*options);
  }
  if (args[0] == "demo") {
    std::string error;
    auto options = ferrule::ParseDemoOptions({args.begin() + 1, args.end()}, error);
    if (!options) {
      std::fprintf(stderr, "ferrule demo: %s\n%s", error.c_str(), kUsage);
      return 2;
    }
    // The demo's terminal shows the stages and the launcher's screen; debug lines are noise.
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    return ferrule::RunDemo(*options);
  }
  if (args[0] == "bundle") return ferrule::RunBundleBuild({args.begin() + 1, args.end()});
  if (args[0] == "tower") return ferrule::RunTower({args.begin() + 1, args.end()});
  if (args[0] == "dungeon") {
    // The file may hold any of the client's components.
    ferrule::SetUpClient();
    return Kestle::MapEditor::RunDungeonCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  if (args[0] == "rooms")
    return Kestle::SimpleRoomEditor::RunRoomsCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
  // Reached only when no command matched, as each branch above returns. The match is exact and
  // case-sensitive, so `ferrule Run` ends here with 2.
  std::fprintf(stderr, "ferrule: unknown command '%s'\n%s", args[0].c_str(), kUsage);
  return 2;
}
