// A bound on how deeply outside JSON may nest. The parser itself keeps no stack of its own, but
// every reader that walks a document (scene objects, templates, struct reads, dumps) recurses
// once a level, so a hostile file a million levels deep would overflow the stack there.
// Documents deeper than kJsonMaxDepth are refused before anything walks them.
//
//   if (engine::JsonTooDeep(text)) return "malformed JSON: " + engine::JsonDepthText();
//   nlohmann::json doc = engine::ParseJsonOrDiscard(text);   // discarded when malformed or too deep
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr int kJsonMaxDepth = 256;

// True when arrays and objects nest deeper than kJsonMaxDepth; brackets inside strings do
// not count. Malformed text otherwise is left to the parser.
bool JsonTooDeep(std::string_view text);

// "nested deeper than 256 levels"
std::string JsonDepthText();

// nlohmann::json::parse(text, nullptr, false), with too-deep text read as discarded.
nlohmann::json ParseJsonOrDiscard(std::string_view text);

}  // namespace engine
