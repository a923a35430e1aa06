// `ferrule run`: the client on an install folder, and the set-up the demo shares with it.
#include "app/RunCommand.h"

#include <atomic>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "app/FrameLogger.h"
#include "app/FrameStepper.h"
#include "delivery/LaunchScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/lua/Interrupt.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ScreenBuffer.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/HostSetup.h"
#include "scripting/LuaFileLoader.h"
#include "services/AzureApi.h"
#include "services/GlobalData.h"

namespace ferrule {

namespace fs = std::filesystem;

namespace {

// Set by the signal handler and read by the frame loop; atomic because the handler can run between
// any two steps.
std::atomic<bool> g_stop_requested{false};

// The first signal stops a busy script at its next hook and lets the frame end, so the quit
// step runs; a second one, while that is still not enough, ends the program at once with the
// shell's status for the signal (130 for SIGINT, 143 for SIGTERM).
void OnStopSignal(int signal) {
  // exchange returns the earlier value: false on the first signal, which goes on to the interrupt,
  // and true on the second, which exits. _exit skips the exit handlers and stream flushing, which
  // aren't safe to run inside a signal handler.
  if (g_stop_requested.exchange(true)) _exit(128 + signal);
  engine::lua::RequestInterrupt();
}

// An unset variable becomes an empty string, since building a std::string from null is undefined.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

void InstallStopSignals() {
  // Cleared before the handlers are set, so a stop from an earlier run in this process doesn't end
  // the new one at its first frame.
  g_stop_requested.store(false);
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool StopSignalled() { return g_stop_requested.load(std::memory_order_relaxed); }

// Only the first line counts. Trailing carriage returns and blanks are trimmed, so a file with
// Windows line ends gives "Main", not "Main\r"; a missing file or blank line gives nothing.
std::optional<std::string> FirstScene(const std::string& data_dir) {
  std::ifstream in(fs::path(data_dir) / "boot.txt");
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

void SetUpClient() {
  // The launcher reads the settings file before any script state exists: patched copy
  // first, then the packaged one, as the scripts find files.
  GlobalData::SetSettingsReader([](const std::string& name) { return LuaFileLoader::ReadFile(name); });
  FrameLogger::Register();
  engine::UiComponentTypes::RegisterAll();
  host::Install();
  // Keys are the build's and the installation's settings; none is written in the source.
  LaunchScreen::SetSdkSettings({FERRULE_ATTRIBUTION_DEV_KEY, FERRULE_CRASH_REPORTING_APP_ID});
  AzureApi::Configure({EnvOrEmpty("FERRULE_TRANSLATOR_ENDPOINT"), EnvOrEmpty("FERRULE_TRANSLATOR_KEY")});
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
  RunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Seeded with what has been read so far, because both fields are copied back below: with
    // --frames 80 --fixed-dt 0.1 the second option must not erase the 80.
    FrameOptions frames{options.frames, options.fixed_dt};
    // The minimum of 0 makes --frames 0 valid: the scene loads and the run quits without stepping
    // a frame.
    if (ReadFrameOption(args, i, 0, frames, error)) {
      if (!error.empty()) return std::nullopt;
      options.frames = frames.frames;
      options.fixed_dt = frames.fixed_dt;
    } else if (ReadScreenOption(args, i, options.screen, error)) {
      if (!error.empty()) return std::nullopt;
    } else if (arg == "--screenshot") {
      // A missing value becomes an empty string, which fails the colon test below and gets the
      // same message as a malformed one.
      const std::string value = i + 1 < args.size() ? args[++i] : std::string();
      // The first colon splits, so the path may contain others: "75:C:/map.png" is frame 75 and
      // "C:/map.png". A repeated --screenshot adds to the list.
      const std::size_t colon = value.find(':');
      long frame = 0;
      if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), frame) || frame < 1 ||
          colon + 1 == value.size()) {
        error = "--screenshot takes FRAME:PATH (a frame from 1 and a file), not '" + value + "'";
        return std::nullopt;
      }
      options.screenshots.push_back({frame, value.substr(colon + 1)});
    } else if (arg == "--input") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      options.input_file = args[++i];
    } else if (arg == "--scene") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = arg + " needs a scene name";
        return std::nullopt;
      }
      options.scene = args[++i];
    } else if (arg == "--persistent") {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      options.persistent_dir = args[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      // Anything left that begins with a dash is taken for an option, so a folder named that way
      // has to be given as ./-name.
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (options.install_dir.empty()) {
      options.install_dir = arg;
    } else {
      error = "one install folder only (got '" + options.install_dir + "' and '" + arg + "')";
      return std::nullopt;
    }
  }
  if (options.install_dir.empty()) {
    error = "run needs an install folder";
    return std::nullopt;
  }
  return options;
}

// Returns 0 on success, 2 when the folder, first scene or input file is unusable, and 1 when the
// device, scene load or a screenshot fails. A failed screenshot doesn't stop the run; it only
// changes the code returned at the end.
int Run(const RunOptions& options) {
  const fs::path install = options.install_dir;
  if (!fs::is_directory(install)) {
    engine::Log::Error("install folder not found: " + install.string());
    return 2;
  }
  const fs::path data = install / "Data";
  const fs::path persistent =
      options.persistent_dir ? fs::path(*options.persistent_dir) : install / ".persistent";
  engine::Application::Configure({data.string(), (install / "StreamingAssets").string(),
                                  persistent.string()});

  std::string device_error;
  if (!StartRendering(options.screen, device_error)) {
    engine::Log::Error("no graphics device: " + device_error);
    return 1;
  }
  SetUpClient();

  // A scene given in the options wins, and boot.txt is then not read at all.
  const std::optional<std::string> first_scene = options.scene ? options.scene : FirstScene(data.string());
  if (!first_scene) {
    engine::Log::Error("no first scene: " + (data / "boot.txt").string() +
                       " must name one on its first line");
    return 2;
  }

  // A bad input file stops the run before its first frame.
  std::unique_ptr<engine::InputScript> input;
  if (options.input_file) {
    std::string input_error;
    input = engine::InputScript::Load(*options.input_file, input_error);
    if (!input) {
      engine::Log::Error(input_error);
      engine::GraphicsDevice::Shutdown();
      return 2;
    }
  }

  FrameStepper stepper(options.fixed_dt);
  engine::Player& player = stepper.player();
  if (!engine::SceneManager::LoadScene(*first_scene)) {
    engine::GraphicsDevice::Shutdown();
    return 1;
  }

  // Installed after the scene load, so in a process's first run a signal during set-up still has
  // its default effect and ends the program.
  InstallStopSignals();
  // Hands over a plain pointer, null without an input file; input keeps ownership and must outlive
  // its use as the source.
  engine::PointerInput::SetSource(input.get());

  int code = 0;
  long frames_run = 0;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    // Tested before each step, so a stop lets the current frame finish, and its screenshots are
    // written before the loop ends.
    if (g_stop_requested.load(std::memory_order_relaxed) || engine::Application::quitRequested()) {
      // The stop signal's interrupt would otherwise still be pending when player.Quit() runs and
      // could cut off scripts in the quit step.
      engine::lua::ClearInterrupt();
      break;
    }
    // Real-time runs are paced to the target frame rate the scripts asked for.
    stepper.Step(engine::Application::targetFrameRate());
    // Counts finished frames from 1, matching the option: a screenshot for frame 1 is taken after
    // the first step.
    frames_run = frame + 1;
    for (const RunOptions::Screenshot& shot : options.screenshots) {
      if (shot.frame != frames_run) continue;
      std::string error;
      if (!engine::ScreenBuffer::WritePng(shot.path, error)) {
        engine::Log::Error("screenshot of frame " + std::to_string(shot.frame) + " not written: " + error);
        code = 1;
      }
    }
  }
  // Reports the shots the run never reached: with 80 frames, one at 75 was handled in the loop,
  // while one at 100 is an error here.
  for (const RunOptions::Screenshot& shot : options.screenshots) {
    if (shot.frame > frames_run) {
      engine::Log::Error("screenshot of frame " + std::to_string(shot.frame) + " not written: the run ended after " +
                         std::to_string(frames_run) + " frames");
      code = 1;
    }
  }

  // Quit comes first, while the input source and graphics device still exist and so that
  // preferences changed on quitting are in the save. The source is cleared before input is
  // destroyed at return, leaving no dangling pointer.
  player.Quit();
  engine::PointerInput::SetSource(nullptr);
  engine::PlayerPrefs::Save();
  engine::GraphicsDevice::Shutdown();
  return code;
}

}  // namespace ferrule
