// A walker along a Bezier curve: its end callback type (the curves and followers fill in the
// rest).
//
//   BezierWalker::OnBezierWalkerFini::Signature   // void(engine::GameObject* walker)
#pragma once

#include "engine/core/Behaviour.h"

class BezierWalker : public engine::Behaviour {
 public:
  // Called with the walker's scene object when it reaches the end.
  struct OnBezierWalkerFini {
    using Signature = void(engine::GameObject* walker);
  };
};
