// A tween along a path of paragraphs: its finish callback type (the tween players fill in
// the rest).
//
//   Pelkar::UI::TweenPath::OnTweenPathFinish::Signature   // void(engine::GameObject*)
#pragma once

#include "engine/core/Behaviour.h"

namespace Pelkar::UI {

class TweenPath : public engine::Behaviour {
 public:
  // Called with the path's scene object when it finishes.
  struct OnTweenPathFinish {
    using Signature = void(engine::GameObject* path);
  };
};

}  // namespace Pelkar::UI
