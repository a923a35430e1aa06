// Copies width and height (driven by animation clips) into its rect's size, with the current
// anchors, after every frame's updates.
//
//   auto* r = go->AddComponent<Pelkar::UI::AnimatedRect>();
//   r->width = 40;                    // the rect is 40 wide after this frame's updates
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"

namespace Pelkar::UI {

class AnimatedRect : public engine::Behaviour {
 public:
  float width = 1;
  float height = 1;
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Handle<engine::RectTransform> mRect;
};

}  // namespace Pelkar::UI
