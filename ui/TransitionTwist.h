// The mesh transition "UITransition/Twist" on a 60 x 60 grid: twists the panel around its centre.
//
//   auto t = std::make_shared<Pelkar::TransitionTwist>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionTwist : public TransitionMesh {
 public:
  TransitionTwist(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
