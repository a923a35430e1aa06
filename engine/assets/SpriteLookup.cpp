// The process-wide sprite resolver for names in scene data.
#include "engine/assets/SpriteLookup.h"

#include <utility>

namespace engine {

namespace {
SpriteLookup::Resolver& CurrentResolver() {
  static SpriteLookup::Resolver resolver;
  return resolver;
}
}  // namespace

void SpriteLookup::SetResolver(Resolver resolver) { CurrentResolver() = std::move(resolver); }

bool SpriteLookup::hasResolver() { return static_cast<bool>(CurrentResolver()); }

Sprite* SpriteLookup::Find(std::string_view name) {
  if (name.empty() || !CurrentResolver()) return nullptr;
  return CurrentResolver()(name);
}

}  // namespace engine
