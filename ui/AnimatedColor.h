// Copies color (driven by animation clips) into the UI graphic on its object after every
// frame's updates.
//
//   auto* a = go->AddComponent<Pelkar::UI::AnimatedColor>();
//   a->color = engine::Color::red;
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Pelkar::UI {

class AnimatedColor : public engine::Behaviour {
 public:
  engine::Color color = engine::Color::white;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Graphic> mWidget;
};

}  // namespace Pelkar::UI
