// The asset layer's front door for the boot: start, per-frame step and unloading.
//
//   AssetsManager::Initialize([] { /* ready */ }, [](const std::string& e) { /* failed */ });
//   AssetsManager::Update();     // next frame: exactly one of the two handlers runs
//   AssetsManager::UnloadAll();  // at quit
#pragma once

#include <functional>
#include <string>

// Static, main thread only. The start never reports inside Initialize: the outcome comes
// from the next Update. Bundles, caches and loading arrive with the asset layer proper; until
// then the start has nothing to load and succeeds.
class AssetsManager {
 public:
  using SuccessHandler = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string& error)>;

  // Starts (or restarts) the asset layer; replaces handlers of a start not yet reported.
  static void Initialize(SuccessHandler on_success, ErrorHandler on_error);
  // The per-frame step; reports a pending start. Does nothing before Initialize.
  static void Update();
  // Unloads everything loaded; a pending start is dropped. Harmless before Initialize.
  static void UnloadAll();

  // The next start reports this error instead of success (for the boot's failure path).
  static void SimulateStartError(std::string error);
  // Frames stepped and unloads run since the process started (observations for tests).
  static long updateCount();
  static long unloadCount();
};
