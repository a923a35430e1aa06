// How scene data names sprites: by name, through a resolver the asset layer installs.
//
//   engine::SpriteLookup::SetResolver([](std::string_view name) { return atlas->GetSprite(name); });
//   engine::SpriteLookup::Find("icon_gold");     // the atlas's sprite, or nullptr
//   engine::SpriteLookup::SetResolver(nullptr);  // back to finding nothing
//
// Components keep a name that found no sprite, so writing them back loses nothing.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Sprite;

class SpriteLookup {
 public:
  using Resolver = std::function<Sprite*(std::string_view name)>;

  SpriteLookup() = delete;

  static void SetResolver(Resolver resolver);
  static bool hasResolver();
  // nullptr for an empty name, without a resolver, or when the resolver finds nothing.
  static Sprite* Find(std::string_view name);
};

}  // namespace engine
