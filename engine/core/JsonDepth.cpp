/*
 * Measures bracket nesting in one pass without recursion, so that text can be refused before the
 * parser builds a document from it.
 */
#include "engine/core/JsonDepth.h"

namespace engine {

bool JsonTooDeep(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // An escaped quote must not end the string, or brackets after it would count.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > kJsonMaxDepth) return true;
        break;
      case ']':
      case '}':
        // Stopping at zero keeps stray closers from buying extra depth: "]][" ends at 1, not -1.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

std::string JsonDepthText() { return "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"; }

nlohmann::json ParseJsonOrDiscard(std::string_view text) {
  if (JsonTooDeep(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
