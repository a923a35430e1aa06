// Facts about the running application (folders, platform, frame rate), its quit request and
// low-memory event, and the Screen facts beside them.
//
//   engine::Application::Configure({"/opt/game/data", "/opt/game/data/Raw", "/home/me/.game"});
//   engine::Application::persistentDataPath();   // "/home/me/.game" (now created)
//   engine::Application::platform();             // RuntimePlatform::Android unless set
//   int id = engine::Application::AddLowMemoryListener([] { cache.Clear(); });
//   engine::Application::TriggerLowMemory();     // runs the listeners in the order added
//   engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
//
// Main thread only, except Quit and quitRequested, which any thread may call.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Where the program runs. The values are the ones the scripts' platform constants use.
enum class RuntimePlatform {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

struct ApplicationPaths {
  std::string dataPath;             // the installed data folder
  std::string streamingAssetsPath;  // the packaged resources folder
  std::string persistentDataPath;   // writable, kept between runs
};

class Application {
 public:
  Application() = delete;

  // Sets the three folders, made absolute against the working folder (trailing slashes
  // dropped), and creates the persistent one.
  // Throws std::runtime_error when that folder cannot be created; nothing changes then.
  static void Configure(const ApplicationPaths& paths);
  static const std::string& dataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& persistentDataPath();

  // Android by default: the client behaves as it does on its main platform.
  static RuntimePlatform platform();
  static void set_platform(RuntimePlatform platform);
  // Android or iOS.
  static bool isMobilePlatform();

  static const std::string& version();
  static void set_version(std::string version);

  // Frames per second the player aims for; -1 (the default) means the platform's own pace.
  static int targetFrameRate();
  static void set_targetFrameRate(int frames_per_second);

  // The priority of background loads: 0 low, 1 below normal, 2 normal (the default), 4 high.
  // Kept for whoever schedules loads; loads here run as they run.
  static int backgroundLoadingPriority();
  static void set_backgroundLoadingPriority(int priority);

  // Asks the frame player to stop after the current frame; it polls quitRequested().
  static void Quit();
  static bool quitRequested();

  // Listeners run in the order they were added. A listener that throws is logged as an
  // error and the others still run. Listeners added or removed while the event runs take
  // effect from the next event (a removed one that has not run yet is skipped).
  static int AddLowMemoryListener(std::function<void()> listener);
  static void RemoveLowMemoryListener(int id);
  static void TriggerLowMemory();

  // Defaults for everything here and in Screen: empty folders, Android, version "1.0",
  // frame rate -1, no quit request, no listeners, 1280 x 720, system sleep time-out.
  static void ResetForTests();
};

// Values for Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  Screen() = delete;

  // Seconds without input before the device dims, or a SleepTimeout value.
  static int sleepTimeout();
  static void set_sleepTimeout(int timeout);

  // The screen size in pixels; 1280 x 720 (the size the UI is designed for) by default.
  static int width();
  static int height();
  // Throws std::invalid_argument unless both are positive.
  static void SetResolution(int width, int height);
};

}  // namespace engine
