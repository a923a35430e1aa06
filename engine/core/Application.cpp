// Application and Screen state, the quit flag and the low-memory listeners.
#include "engine/core/Application.h"

#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

struct ApplicationState {
  ApplicationPaths paths;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string version = "1.0";
  int target_frame_rate = -1;
  int background_loading_priority = 2;
  std::map<int, std::function<void()>> low_memory_listeners;  // by id: the order added
  int next_listener_id = 1;
  int sleep_timeout = SleepTimeout::SystemSetting;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

// A single instance, built on first use, backs both Application and Screen. The quit flag stays
// outside it because other threads may touch that flag, while this state has no locking.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// Lock-free, so a signal handler may ask to quit too.
std::atomic<bool> g_quit_requested{false};

// Absolute, so "file://" + folder always names a path (a relative one would name a host),
// and without trailing slashes.
std::string Cleaned(const std::string& path) {
  // An empty path means the folder is not set, and it must stay empty rather than be resolved
  // against the working folder.
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // If the path cannot be made absolute, the text is kept as given. Normalising "/opt/game/data/"
  // keeps its final slash, so the loop below strips it; the size test stops "/" from becoming
  // empty.
  std::string out = ec ? path : absolute.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

// -- Folders ------------------------------------------------------------------------------

void Application::Configure(const ApplicationPaths& paths) {
  // Everything is prepared in a local first, so a throw below leaves the stored folders as they
  // were.
  ApplicationPaths cleaned{Cleaned(paths.dataPath), Cleaned(paths.streamingAssetsPath),
                           Cleaned(paths.persistentDataPath)};
  if (!cleaned.persistentDataPath.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(cleaned.persistentDataPath, ec);
    // The folder test backs up the error code: a path that exists as something other than a folder
    // must not pass. An empty persistent path skips this whole block, so it creates nothing and is
    // accepted.
    if (ec || !std::filesystem::is_directory(cleaned.persistentDataPath)) {
      throw std::runtime_error("cannot create the persistent data folder \"" +
                               cleaned.persistentDataPath + "\": " +
                               (ec ? ec.message() : "not a folder"));
    }
  }
  State().paths = std::move(cleaned);
}

// These getters return references into the shared state, so a reference kept across Configure or
// ResetForTests reads the new value. Copy the string to keep the old one.
const std::string& Application::dataPath() { return State().paths.dataPath; }
const std::string& Application::streamingAssetsPath() { return State().paths.streamingAssetsPath; }
const std::string& Application::persistentDataPath() { return State().paths.persistentDataPath; }

// -- Facts --------------------------------------------------------------------------------

RuntimePlatform Application::platform() { return State().platform; }
void Application::set_platform(RuntimePlatform platform) { State().platform = platform; }
bool Application::isMobilePlatform() {
  return State().platform == RuntimePlatform::Android ||
         State().platform == RuntimePlatform::IPhonePlayer;
}

const std::string& Application::version() { return State().version; }
void Application::set_version(std::string version) { State().version = std::move(version); }

int Application::targetFrameRate() { return State().target_frame_rate; }
void Application::set_targetFrameRate(int frames_per_second) {
  State().target_frame_rate = frames_per_second;
}

int Application::backgroundLoadingPriority() { return State().background_loading_priority; }
void Application::set_backgroundLoadingPriority(int priority) { State().background_loading_priority = priority; }

// -- Quit and low memory ------------------------------------------------------------------

void Application::Quit() { g_quit_requested.store(true, std::memory_order_relaxed); }
// Relaxed order is enough because the flag stands alone: no other data is published through it.
bool Application::quitRequested() { return g_quit_requested.load(std::memory_order_relaxed); }

int Application::AddLowMemoryListener(std::function<void()> listener) {
  // Refused at registration, where the caller can be found; calling an empty std::function during
  // the event would throw instead.
  if (!listener) throw std::invalid_argument("AddLowMemoryListener: empty listener");
  ApplicationState& state = State();
  // Ids start at 1 and only grow until a reset, so the map's ascending key order is the order of
  // adding, even after removals.
  const int id = state.next_listener_id++;
  state.low_memory_listeners.emplace(id, std::move(listener));
  return id;
}

void Application::RemoveLowMemoryListener(int id) { State().low_memory_listeners.erase(id); }

void Application::TriggerLowMemory() {
  auto& listeners = State().low_memory_listeners;
  // The ids are copied before any listener runs, so listeners may change the map freely. With ids
  // 1 and 2, if listener 1 removes 2 and adds 3, then 2 is not found and is skipped, while 3 waits
  // for the next event.
  std::vector<int> ids;
  ids.reserve(listeners.size());
  for (const auto& entry : listeners) ids.push_back(entry.first);
  for (int id : ids) {
    const auto it = listeners.find(id);
    if (it == listeners.end()) continue;  // removed by an earlier listener
    // A copy: the listener may remove itself while it runs.
    const std::function<void()> listener = it->second;
    try {
      listener();
    } catch (const std::exception& e) {
      Log::Error(std::string("low memory listener failed: ") + e.what());
    } catch (...) {
      Log::Error("low memory listener failed: unknown exception");
    }
  }
}

void Application::ResetForTests() {
  // Listener ids restart at 1 as well, so an id kept from before the reset may match a listener
  // added after it.
  State() = ApplicationState{};
  g_quit_requested.store(false, std::memory_order_relaxed);
}

// -- Screen -------------------------------------------------------------------------------

int Screen::sleepTimeout() { return State().sleep_timeout; }
void Screen::set_sleepTimeout(int timeout) { State().sleep_timeout = timeout; }
int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetResolution(int width, int height) {
  // Both values are checked before either is stored, so a refused call leaves the earlier size
  // whole.
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("SetResolution: width and height must be positive, got " +
                                std::to_string(width) + " x " + std::to_string(height));
  }
  State().width = width;
  State().height = height;
}

}  // namespace engine
