// Copies alpha (driven by animation clips) into the UI graphic on its object after every
// frame's updates; the other channels stay.
//
//   auto* a = go->AddComponent<Pelkar::UI::AnimatedAlpha>();
//   a->alpha = 0.5f;                  // the graphic shows it after this frame's updates
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace Pelkar::UI {

class AnimatedAlpha : public engine::Behaviour {
 public:
  float alpha = 1;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::Graphic> mWidget;
};

}  // namespace Pelkar::UI
