// The rich-text tags the typewriter steps over whole (b, i, size, color) and colour parsing.
//
//   std::vector<std::string> open;
//   int i = 0;
//   Pelkar::UI::TextUtility::ParseSymbol("<b>Hi</b>", i, &open);          // true: i 3, open {"b"}
//   Pelkar::UI::TextUtility::CloseSymbols("<b>Hi</b>", 4, open);          // "<b>H</b>"
//   Pelkar::UI::TextUtility::ParseColor24("ff8000", 0);                   // (1, 0.502, 0, 1)
//
// Indices are byte offsets into UTF-8 text; every look-ahead stays inside the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Pelkar::UI {

class TextUtility {
 public:
  using Tags = std::vector<std::string>;

  // One tag at index: consumed (index moved past it, the list updated) or false, nothing changed.
  static bool ParseSymbol(std::string_view text, int& index, Tags* tags);
  // The first index bytes of text and a closing tag for every open one, innermost first.
  static std::string CloseSymbols(std::string_view text, int index, const Tags& tags);
  static bool PushSymbol(Tags* tags, const std::string& tag, int& index);
  // False for a negative closeIndex (no ">" was found).
  static bool PushSymbol(Tags* tags, const std::string& tag, int& index, int closeIndex);
  // With a list, false unless tag is the innermost open one.
  static bool PopSymbol(Tags* tags, const std::string& tag, int& index);

  // RRGGBB, RRGGBBAA; characters past the end read as non-hex.
  static engine::Color ParseColor24(std::string_view text, int offset);
  static engine::Color ParseColor(std::string_view text, int offset) { return ParseColor24(text, offset); }
  static engine::Color ParseColor32(std::string_view text, int offset);
  // The two hex digits after index, as 0..1.
  static float ParseAlpha(std::string_view text, int index);
  static bool IsHex(char c);
};

}  // namespace Pelkar::UI
