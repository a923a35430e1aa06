// The mesh transition "UITransition/PageFold" on a 5 x 1 strip with column numbers: folds the panel like a fan of five strips.
//
//   auto t = std::make_shared<Pelkar::TransitionFold>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionFold : public TransitionMesh {
 public:
  TransitionFold(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
