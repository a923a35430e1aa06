// The chosen UI language: the stored choice, else the device's language code.
//
//   GameLanguage::SetCurrentLanguage("en-us");   // stored under "KEY_CURRENT_LANGUAGE_TAG"
//   GameLanguage::GetCurrentLanguage();          // "en-us"
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>

class GameLanguage {
 public:
  GameLanguage() = delete;

  // The stored-settings key.
  static constexpr std::string_view KEY_CURRENT_LANGUAGE = "KEY_CURRENT_LANGUAGE_TAG";

  // The stored text, or Device::getSystemLanguage() when nothing is stored.
  static std::string GetCurrentLanguage();
  static void SetCurrentLanguage(std::string_view lang);
};
