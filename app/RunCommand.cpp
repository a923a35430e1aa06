// `ferrule run`: the client on an install folder, and the set-up the demo shares with it.
#include "app/RunCommand.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/FrameLogger.h"
#include "delivery/LaunchScreen.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiComponentTypes.h"
#include "scripting/LuaFileLoader.h"
#include "scripting/RegisterComponents.h"
#include "services/AzureApi.h"
#include "services/GlobalData.h"

namespace ferrule {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stop_requested{false};

void OnStopSignal(int) { g_stop_requested.store(true, std::memory_order_relaxed); }

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      size_t used = 0;
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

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
  scripting::RegisterComponents();
  // Keys are the build's and the installation's settings; none is written in the source.
  LaunchScreen::SetSdkSettings({FERRULE_ATTRIBUTION_DEV_KEY, FERRULE_CRASH_REPORTING_APP_ID});
  AzureApi::Configure({EnvOrEmpty("FERRULE_TRANSLATOR_ENDPOINT"), EnvOrEmpty("FERRULE_TRANSLATOR_KEY")});
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
  RunOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--frames") {
      const std::string* v = value();
      long n = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, n) || n < 0) {
        error = "--frames takes a whole number of frames, not '" + *v + "'";
        return std::nullopt;
      }
      options.frames = n;
    } else if (arg == "--fixed-dt") {
      const std::string* v = value();
      float dt = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, dt) || !(dt > 0) || dt > 10) {
        error = "--fixed-dt takes seconds per frame (0 < S <= 10), not '" + *v + "'";
        return std::nullopt;
      }
      options.fixed_dt = dt;
    } else if (arg == "--persistent") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      options.persistent_dir = *v;
    } else if (!arg.empty() && arg[0] == '-') {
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

  SetUpClient();

  const std::optional<std::string> first_scene = FirstScene(data.string());
  if (!first_scene) {
    engine::Log::Error("no first scene: " + (data / "boot.txt").string() +
                       " must name one on its first line");
    return 2;
  }

  std::unique_ptr<engine::Clock> clock;
  if (options.fixed_dt) {
    clock = std::make_unique<engine::ManualClock>();
  } else {
    clock = std::make_unique<engine::SteadyClock>();
  }
  engine::Player player(std::move(clock));
  if (!engine::SceneManager::LoadScene(*first_scene)) return 1;

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  using steady = std::chrono::steady_clock;
  steady::time_point next_frame = steady::now();
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (g_stop_requested.load(std::memory_order_relaxed) || engine::Application::quitRequested())
      break;
    if (options.fixed_dt) {
      static_cast<engine::ManualClock&>(player.clock()).Advance(*options.fixed_dt);
      player.Step(*options.fixed_dt);
    } else {
      player.Step();
      // Pace real-time runs to the target frame rate the scripts asked for.
      const int fps = engine::Application::targetFrameRate();
      if (fps > 0) {
        next_frame += std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto now = steady::now();
        if (next_frame > now) {
          std::this_thread::sleep_until(next_frame);
        } else {
          next_frame = now;
        }
      }
    }
  }

  player.Quit();
  engine::PlayerPrefs::Save();
  return 0;
}

}  // namespace ferrule
