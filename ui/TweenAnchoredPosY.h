// Tweens the y of the rect's anchored position on its object.
//
//   auto* slide = go->AddComponent<Pelkar::UI::TweenAnchoredPosY>();
//   slide->from = -200; slide->to = 0; slide->PlayForward();
#pragma once

#include "ui/TweenAnchoredPos.h"

namespace Pelkar::UI {

class TweenAnchoredPosY : public TweenAnchoredPos<1> {
 public:
  void SetCurrentValueToEnd() override { set_value(to); }
  static void RegisterComponentType();
};

}  // namespace Pelkar::UI
