// The launcher's own texts: 21 texts in seven languages, looked up in the player's language
// with English as the fallback (the launcher runs before any game text table exists).
//
//   engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "zh-cn");
//   LaunchStr::Instance().Get(LaunchStrId::STRID_OK);       // "确定"
//   engine::PlayerPrefs::SetString("KEY_CURRENT_LANGUAGE_TAG", "fr-fr");
//   LaunchStr::Instance().Get(LaunchStrId::STRID_OK);       // "OK": the French map is empty
//
// Language codes are compared exactly ("en-US" is not "en-us"). Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "delivery/LaunchStrId.h"

class LaunchStr {
 public:
  // The single instance, made with every text on first use.
  static LaunchStr& Instance();

  // The text of id in the current language when that language has it, else the English
  // one. The reference stays valid until the text is replaced. Throws std::out_of_range for
  // an id that has no English text.
  const std::string& Get(LaunchStrId id) const;

  // Stores a text pair under "zh-cn" and "en-us".
  void AddString(LaunchStrId id, std::string chs, std::string eng);
  // Stores one text under one language; throws std::invalid_argument when the language has
  // no map (only the nine made at construction exist).
  void AddStringByLang(LaunchStrId id, const std::string& lang, std::string str);
  // Fills Thai, Vietnamese, Russian, German and traditional Chinese; run by the constructor.
  void ConstructLang();

 private:
  LaunchStr();

  std::map<std::string, std::map<LaunchStrId, std::string>, std::less<>> dictLangs;
};
