// Facts about the device: its unique id, operating system, model, network reachability and
// language. The screen size is Screen's (engine/core/Application.h).
//
//   engine::SystemInfo::deviceUniqueIdentifier();   // "3f9c0e..." (32 hex digits), same every run
//   engine::SystemInfo::operatingSystem();          // "Linux 6.1.0" on a desktop, until set
//   engine::SystemInfo::set_internetReachability(engine::NetworkReachability::NotReachable);
//   engine::SystemInfo::set_systemLanguage(engine::SystemLanguage::ChineseTraditional);
//
// The unique id is a random number made on first use and kept in the persistent data folder
// (Application::persistentDataPath() + "/" + kUniqueIdFile), written to a temporary file
// and renamed into place. It is not derived from any system identifier. A file that does not
// hold such an id is replaced by a new one with a warning; when the folder is missing or
// not writable the id lives in memory for this run, with a warning.
//
// Every fact can be set (the desktop run and tests do). Any thread, except
// deviceUniqueIdentifier, which reads Application's folders: main thread.
#pragma once

#include <cstddef>
#include <string>

#include "engine/device/SystemLanguage.h"

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ViaCarrierDataNetwork,
  ViaLocalAreaNetwork,
};

class SystemInfo {
 public:
  static constexpr const char* kUniqueIdFile = "deviceUniqueId";
  static constexpr size_t kUniqueIdLength = 32;  // hex digits: 128 random bits

  SystemInfo() = delete;

  // Read from (or made in) the persistent data folder on first use, and again whenever
  // that folder has changed since.
  static std::string deviceUniqueIdentifier();
  // Overrides the stored id for this run; the file is not touched. Empty: back to the file.
  static void set_deviceUniqueIdentifier(std::string id);

  static std::string operatingSystem();
  static void set_operatingSystem(std::string text);
  static std::string deviceModel();
  static void set_deviceModel(std::string model);
  static NetworkReachability internetReachability();
  static void set_internetReachability(NetworkReachability reachability);
  static SystemLanguage systemLanguage();
  static void set_systemLanguage(SystemLanguage language);

  // The OpenGL ES 3 device does all of these (docs/rendering.md): always true.
  static bool supportsImageEffects() { return true; }
  static bool supportsRenderTextures() { return true; }
  static bool SupportsRenderTextureFormat(int format) { return format >= 0; }

  // Desktop defaults: the kernel's name and release, model "Desktop", reachable over a
  // local-area network, English; the loaded id is forgotten (read again on next use).
  static void ResetForTests();
};

}  // namespace engine
