// Device facts for the servers and the scripts: ids, model, screen, network, language.
//
//   Device::GetDeviceUniqueId();      // "3f9c0e..." (the engine's stored random id)
//   Device::GetDeviceType();          // activity getter "getDeviceType", "" on failure
//   Device::GetDeviceScreenPixel();   // "1280*720"
//   Device::GetNetworkType();         // "WIFI", "4G" or "UnKnow"
//   Device::getSystemLanguage();      // "zh-tw" on a traditional-Chinese device, else as mapped
//
// The activity getters go through JavaInterface::JavaMethodCallDevice. Main thread only.
#pragma once

#include <string>

#include "engine/device/SystemLanguage.h"

class Device {
 public:
  Device() = delete;

  static std::string GetDeviceUniqueId();
  static std::string GetImei();
  static std::string GetMac();
  // Always "".
  static std::string GetIP();
  static std::string GetDeviceType();
  // Width "*" height, in pixels.
  static std::string GetDeviceScreenPixel();
  // Always "android".
  static std::string GetOsType();
  static std::string GetPackName();
  static std::string GetOsVersion();
  static std::string GetNetworkType();
  static std::string GetOperator();
  static std::string GetBrand();
  static std::string GetSerial();
  static std::string getSystemLanguage();

  // The language code of a system language: "en-us" for any language without its own.
  static std::string LanguageCode(engine::SystemLanguage language);
};
