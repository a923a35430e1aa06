// The scene-asset resolver.
#include "engine/core/Record.h"

#include <utility>

namespace engine {

namespace {
SceneAssets::Resolver& TheResolver() {
  static SceneAssets::Resolver resolver;
  return resolver;
}
}  // namespace

void SceneAssets::SetResolver(Resolver resolver) { TheResolver() = std::move(resolver); }

Object* SceneAssets::Find(std::string_view name) {
  // Null for an empty name or while no resolver is set, so the resolver itself is never called
  // with an empty name.
  if (name.empty() || !TheResolver()) return nullptr;
  return TheResolver()(name);
}

}  // namespace engine
