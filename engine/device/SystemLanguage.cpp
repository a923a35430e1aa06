// Names of the system languages.
#include "engine/device/SystemLanguage.h"

#include <array>
#include <utility>

namespace engine {

namespace {

using Entry = std::pair<SystemLanguage, std::string_view>;

// A row's position is its enumerator's value, which lets SystemLanguageName index the table
// directly: German is 18 and sits in row 18. A new language needs its enumerator and its row at
// the same place. The names are string literals, so views of them stay valid for the whole run.
constexpr std::array kNames = {
    Entry{SystemLanguage::Unknown, "Unknown"},
    Entry{SystemLanguage::Afrikaans, "Afrikaans"},
    Entry{SystemLanguage::Arabic, "Arabic"},
    Entry{SystemLanguage::Basque, "Basque"},
    Entry{SystemLanguage::Belarusian, "Belarusian"},
    Entry{SystemLanguage::Bulgarian, "Bulgarian"},
    Entry{SystemLanguage::Catalan, "Catalan"},
    Entry{SystemLanguage::Chinese, "Chinese"},
    Entry{SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    Entry{SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    Entry{SystemLanguage::Czech, "Czech"},
    Entry{SystemLanguage::Danish, "Danish"},
    Entry{SystemLanguage::Dutch, "Dutch"},
    Entry{SystemLanguage::English, "English"},
    Entry{SystemLanguage::Estonian, "Estonian"},
    Entry{SystemLanguage::Faroese, "Faroese"},
    Entry{SystemLanguage::Finnish, "Finnish"},
    Entry{SystemLanguage::French, "French"},
    Entry{SystemLanguage::German, "German"},
    Entry{SystemLanguage::Greek, "Greek"},
    Entry{SystemLanguage::Hebrew, "Hebrew"},
    Entry{SystemLanguage::Hindi, "Hindi"},
    Entry{SystemLanguage::Hungarian, "Hungarian"},
    Entry{SystemLanguage::Icelandic, "Icelandic"},
    Entry{SystemLanguage::Indonesian, "Indonesian"},
    Entry{SystemLanguage::Italian, "Italian"},
    Entry{SystemLanguage::Japanese, "Japanese"},
    Entry{SystemLanguage::Korean, "Korean"},
    Entry{SystemLanguage::Latvian, "Latvian"},
    Entry{SystemLanguage::Lithuanian, "Lithuanian"},
    Entry{SystemLanguage::Malay, "Malay"},
    Entry{SystemLanguage::Norwegian, "Norwegian"},
    Entry{SystemLanguage::Polish, "Polish"},
    Entry{SystemLanguage::Portuguese, "Portuguese"},
    Entry{SystemLanguage::Romanian, "Romanian"},
    Entry{SystemLanguage::Russian, "Russian"},
    Entry{SystemLanguage::SerboCroatian, "SerboCroatian"},
    Entry{SystemLanguage::Slovak, "Slovak"},
    Entry{SystemLanguage::Slovenian, "Slovenian"},
    Entry{SystemLanguage::Spanish, "Spanish"},
    Entry{SystemLanguage::Swedish, "Swedish"},
    Entry{SystemLanguage::Thai, "Thai"},
    Entry{SystemLanguage::Turkish, "Turkish"},
    Entry{SystemLanguage::Ukrainian, "Ukrainian"},
    Entry{SystemLanguage::Vietnamese, "Vietnamese"},
};

// Evaluated at compile time, so a misplaced row stops the build instead of giving a language the
// wrong name.
constexpr bool InDeclarationOrder() {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (static_cast<size_t>(kNames[i].first) != i) return false;
  // Vietnamese is 44, so the table must have 45 rows. The check takes Vietnamese as the last
  // enumerator; a language added after it has to take its place here.
  return kNames.size() == static_cast<size_t>(SystemLanguage::Vietnamese) + 1;
}
static_assert(InDeclarationOrder(), "every language has a name, in declaration order");

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  // A negative value turns into a very large index, so the single comparison below catches values
  // out of range on both sides and answers "Unknown".
  const auto index = static_cast<size_t>(language);
  return index < kNames.size() ? kNames[index].second : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  // A plain scan of the table; the names are all different, so the first match is the only one.
  // "Unknown" is a name like the others and gives SystemLanguage::Unknown, while nullopt means
  // that the text names no language in the table.
  for (const Entry& entry : kNames)
    if (entry.second == name) return entry.first;
  return std::nullopt;
}

}  // namespace engine
