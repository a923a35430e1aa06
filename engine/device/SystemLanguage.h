// The device's user interface language, as the platform reports it.
//
//   engine::ParseSystemLanguage("ChineseTraditional");   // SystemLanguage::ChineseTraditional
//   engine::ParseSystemLanguage("Klingon");              // nullopt
//   engine::SystemLanguageName(engine::SystemLanguage::German);   // "German"
//
// Chinese is the platform's answer when it cannot tell the two scripts apart.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Unknown,
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Malay,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// The enumerator's name, letter for letter.
std::string_view SystemLanguageName(SystemLanguage language);
// By enumerator name, exact case; nullopt for anything else.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

}  // namespace engine
