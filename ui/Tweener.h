// The base of every tween: its finish callback type (the tween engine fills in the rest).
//
//   Pelkar::UI::Tweener::OnFinish::Signature   // void()
#pragma once

#include "engine/core/Behaviour.h"

namespace Pelkar::UI {

class Tweener : public engine::Behaviour {
 public:
  // Called when a tween finishes.
  struct OnFinish {
    using Signature = void();
  };
};

}  // namespace Pelkar::UI
