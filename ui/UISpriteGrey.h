// Switches every active image under an object to a grey material and back.
//
//   auto* grey = panel->AddComponent<UISpriteGrey>();
//   grey->matGray = material;     // "UI/SpriteGrey"
//   grey->Change();               // the images draw in grey
//   grey->Clear();                // back to the default UI material
#pragma once

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class UISpriteGrey : public engine::Behaviour {
 public:
  engine::Handle<engine::Material> matGray;
  std::vector<engine::Handle<engine::Image>> images;

  void Change();
  void Clear();

  static void RegisterComponentType();

 private:
  void Collect();
};
