// `ferrule demo [SAMPLE_DIR]`: the whole client path on a fresh copy of the sample install,
// against the sample version server and game server on loopback.
//
//   ferrule::DemoOptions options;                  // the repo's sample/, real time
//   options.fixed_dt = 1.0f / 60;                  // or a hand-stepped clock, as fast as it goes
//   int code = ferrule::RunDemo(options);          // 0 when every stage was reached, else 1
//
// Stages, each printed as it is reached: the first scene, the launcher, the installer
// archives unpacked, the patch list, the update notice, the patch downloaded, verified and
// unpacked, the login scene, the patched scripts, the game-server login, the messages, then
// the game's screens as their scripts report them ("Stage: ..." log lines: the home screen
// and what its controls did, the world, the battle, the end) and the quit. The demo plays the
// screens with synthetic input of its own ("input.json" in the temporary folder, entries that
// wait for their screen's objects). The copy and its persistent folder live in a temporary
// folder, removed at the end unless options.keep; its "screenshots/" folder holds the screen
// as each scene was first active at the end of a frame ("1-SceneLaunch.png", ...) and as each
// stage was reached ("16-home-opened.png", ...).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ferrule {

struct DemoOptions {
  std::string sample_dir;          // empty: the repository's sample/
  bool keep = false;               // keep the temporary folder (its path is printed)
  std::optional<long> frames;      // a frame budget; none: until done or timed out
  std::optional<float> fixed_dt;   // none: real time at 60 frames a second
  float timeout_seconds = 120;     // wall-clock bound of the whole run
  // Size of the incompressible filler in the patch, and the pause between the version
  // server's chunks: a download long enough to watch. The pause applies in real time only.
  std::size_t patch_filler_bytes = 2 * 1024 * 1024;
  int chunk_delay_ms = 25;
  std::FILE* out = stdout;         // stage lines and the launcher's screen
  std::optional<std::pair<int, int>> screen;   // none: 1280 x 720
  // Called with each stage's name as it is reached, while its screen is up (for tests).
  std::function<void(const std::string&)> on_stage;
};

// The arguments after "demo"; on error returns none and sets error.
std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& args, std::string& error);

// Runs the demo; the process exit code (1 with a "ferrule demo: failed" line on any failure).
int RunDemo(const DemoOptions& options);

}  // namespace ferrule
