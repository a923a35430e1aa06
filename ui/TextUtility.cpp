#include "ui/TextUtility.h"

#include <algorithm>

#include "ui/UIMath.h"

namespace Pelkar::UI {

namespace {

char At(std::string_view text, int i) {
  return i >= 0 && static_cast<size_t>(i) < text.size() ? text[static_cast<size_t>(i)] : '\0';
}

// Whether text holds word at i (bounds-checked).
bool Holds(std::string_view text, int i, std::string_view word) {
  return i >= 0 && static_cast<size_t>(i) + word.size() <= text.size() && text.substr(static_cast<size_t>(i), word.size()) == word;
}

int Byte(std::string_view text, int offset) {
  return UIMath::HexToDecimal(At(text, offset)) * 16 + UIMath::HexToDecimal(At(text, offset + 1));
}

int CloseIndex(std::string_view text, int from) {
  if (from < 0 || static_cast<size_t>(from) >= text.size()) return -1;
  const size_t found = text.find('>', static_cast<size_t>(from));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace

bool TextUtility::ParseSymbol(std::string_view text, int& index, Tags* tags) {
  if (index < 0 || static_cast<size_t>(index) >= text.size()) return false;
  const size_t left = text.size() - static_cast<size_t>(index);
  if (left < 3 || text[static_cast<size_t>(index)] != '<') return false;
  if (At(text, index + 2) == '>') {
    if (At(text, index + 1) == 'b') return PushSymbol(tags, "b", index);
    if (At(text, index + 1) == 'i') return PushSymbol(tags, "i", index);
  }
  if (left >= 4 && At(text, index + 3) == '>') {
    if (Holds(text, index, "</b>")) return PopSymbol(tags, "b", index);
    if (Holds(text, index, "</i>")) return PopSymbol(tags, "i", index);
  }
  if (left >= 6 && Holds(text, index + 1, "size")) return PushSymbol(tags, "size", index, CloseIndex(text, index + 5));
  if (left >= 7) {
    if (Holds(text, index, "</size>")) return PopSymbol(tags, "size", index);
    if (Holds(text, index + 1, "color")) return PushSymbol(tags, "color", index, CloseIndex(text, index + 6));
  }
  if (left >= 8 && Holds(text, index, "</color>")) return PopSymbol(tags, "color", index);
  return false;
}

std::string TextUtility::CloseSymbols(std::string_view text, int index, const Tags& tags) {
  const size_t shown = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(text.size())));
  std::string out(text.substr(0, shown));
  for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) out.append("</").append(*tag).append(">");
  return out;
}

bool TextUtility::PushSymbol(Tags* tags, const std::string& tag, int& index) {
  if (tags != nullptr) tags->push_back(tag);
  index += static_cast<int>(tag.size()) + 2;
  return true;
}

bool TextUtility::PushSymbol(Tags* tags, const std::string& tag, int& index, int closeIndex) {
  if (closeIndex < 0) return false;
  if (tags != nullptr) tags->push_back(tag);
  index = closeIndex + 1;
  return true;
}

bool TextUtility::PopSymbol(Tags* tags, const std::string& tag, int& index) {
  if (tags != nullptr) {
    if (tags->empty() || tags->back() != tag) return false;
    tags->pop_back();
  }
  index += static_cast<int>(tag.size()) + 3;
  return true;
}

engine::Color TextUtility::ParseColor24(std::string_view text, int offset) {
  constexpr float k = 1.0f / 255;
  return {Byte(text, offset) * k, Byte(text, offset + 2) * k, Byte(text, offset + 4) * k, 1};
}

engine::Color TextUtility::ParseColor32(std::string_view text, int offset) {
  constexpr float k = 1.0f / 255;
  return {Byte(text, offset) * k, Byte(text, offset + 2) * k, Byte(text, offset + 4) * k, Byte(text, offset + 6) * k};
}

float TextUtility::ParseAlpha(std::string_view text, int index) {
  return std::clamp(Byte(text, index + 1) / 255.0f, 0.0f, 1.0f);
}

bool TextUtility::IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace Pelkar::UI
