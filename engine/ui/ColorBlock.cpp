// The JSON form of colour blocks.
#include "engine/ui/ColorBlock.h"

#include <string>

namespace engine {

namespace {

// Pairs a JSON key with the member it fills. Writing and reading both loop over the one table, so
// a new colour needs a single entry here to work in both directions.
struct ColorKey {
  const char* name;
  Color ColorBlock::*member;
};
constexpr ColorKey kColorKeys[] = {
    {"normalColor", &ColorBlock::normalColor},       {"highlightedColor", &ColorBlock::highlightedColor},
    {"pressedColor", &ColorBlock::pressedColor},     {"selectedColor", &ColorBlock::selectedColor},
    {"disabledColor", &ColorBlock::disabledColor},
};

}  // namespace

nlohmann::json FieldTraits<ColorBlock>::ToJson(const ColorBlock& b, FieldContext& ctx) {
  nlohmann::json j = nlohmann::json::object();
  for (const ColorKey& k : kColorKeys) j[k.name] = FieldTraits<Color>::ToJson(b.*k.member, ctx);
  j["colorMultiplier"] = b.colorMultiplier;
  j["fadeDuration"] = b.fadeDuration;
  return j;
}

std::string FieldTraits<ColorBlock>::FromJson(const nlohmann::json& j, ColorBlock& b, FieldContext& ctx) {
  if (!j.is_object()) return "colour block object expected";
  // Starts from the defaults rather than from b, so a key left out resets that member. b is
  // assigned only after all keys have parsed, so an error leaves it unchanged.
  ColorBlock out;
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const ColorKey& k : kColorKeys) {
      if (key != k.name) continue;
      known = true;
      std::string error = FieldTraits<Color>::FromJson(value, out.*k.member, ctx);
      if (!error.empty()) return key + ": " + error;
    }
    // The two floats are handled apart because the table holds only Color members.
    if (key == "colorMultiplier" || key == "fadeDuration") {
      known = true;
      float& f = key == "colorMultiplier" ? out.colorMultiplier : out.fadeDuration;
      std::string error = FieldTraits<float>::FromJson(value, f, ctx);
      if (!error.empty()) return key + ": " + error;
    }
    // Unknown keys are errors, so a misspelt name is reported instead of silently leaving a
    // default.
    if (!known) return "unknown colour block key '" + key + "'";
  }
  b = out;
  return {};
}

}  // namespace engine
