// Fonts by name. With nothing drawn, a font is its name: the text generator needs no glyphs.
//
//   engine::Font* f = engine::Font::CreateDynamic("Arial");   // made once, then the same one
//   engine::Font::GetFont("Arial");                           // f
//   engine::Font::GetFont("Missing");                         // nullptr
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class Font : public Object {
 public:
  static constexpr const char* kDefaultFontName = "Arial";

  // The font of that name, made on first request; fonts live for the process. An empty
  // name gives the default font.
  static Font* CreateDynamic(std::string_view name);
  // The font of that name if one was made, else nullptr.
  static Font* GetFont(std::string_view name);
  // The font texts use when none is set.
  static Font* defaultFont() { return CreateDynamic(kDefaultFontName); }

  bool dynamic() const { return true; }

 private:
  explicit Font(std::string name) : Object(std::move(name)) {}
};

}  // namespace engine
