// Tweens the x of the rect's anchored position on its object.
//
//   auto* slide = go->AddComponent<Pelkar::UI::TweenAnchoredPosX>();
//   slide->from = -200; slide->to = 0; slide->PlayForward();
#pragma once

#include "ui/TweenAnchoredPos.h"

namespace Pelkar::UI {

class TweenAnchoredPosX : public TweenAnchoredPos<0> {
 public:

  static void RegisterComponentType();
};

}  // namespace Pelkar::UI
