// The process-wide table of fonts by name.
#include "engine/ui/Font.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Font>, std::less<>>& Fonts() {
  // Never destroyed: handles to fonts may outlive static destruction order.
  static auto* fonts = new std::map<std::string, std::unique_ptr<Font>, std::less<>>();
  return *fonts;
}
}  // namespace

Font* Font::CreateDynamic(std::string_view name) {
  if (name.empty()) name = kDefaultFontName;
  auto& fonts = Fonts();
  if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
  auto font = std::unique_ptr<Font>(new Font(std::string(name)));
  Font* raw = font.get();
  fonts.emplace(std::string(name), std::move(font));
  return raw;
}

Font* Font::GetFont(std::string_view name) {
  auto& fonts = Fonts();
  auto it = fonts.find(name);
  return it != fonts.end() ? it->second.get() : nullptr;
}

}  // namespace engine
