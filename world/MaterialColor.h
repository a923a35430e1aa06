// Recolours a list of renderers from a colour table.
//
//   mc->colors = {red, green, blue};
//   mc->SetColorIndex(2);    // "_Color" = blue on each listed renderer's own material
//   mc->SetColorIndex(3);    // outside the table: nothing changes
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

class MaterialColor : public engine::Behaviour {
 public:
  std::vector<engine::Color> colors;
  std::vector<engine::Handle<engine::Renderer>> renders;

  void SetColorIndex(int colorIndex);
  // The scripts' entry: SetColorIndex on obj's MaterialColor, when it has one.
  static void ChangeMaterialColor(engine::GameObject* obj, int colorIndex);

  static void RegisterComponentType();
};
