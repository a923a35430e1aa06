// The chosen UI language.
#include "services/GameLanguage.h"

#include "engine/core/PlayerPrefs.h"
#include "services/Device.h"

std::string GameLanguage::GetCurrentLanguage() {
  // A value of another kind under the key counts as nothing stored.
  if (engine::PlayerPrefs::HasKey(KEY_CURRENT_LANGUAGE)) {
    const std::string kNone(1, '\0');
    std::string stored = engine::PlayerPrefs::GetString(KEY_CURRENT_LANGUAGE, kNone);
    if (stored != kNone) return stored;
  }
  return Device::getSystemLanguage();
}

void GameLanguage::SetCurrentLanguage(std::string_view lang) {
  engine::PlayerPrefs::SetString(KEY_CURRENT_LANGUAGE, lang);
}
