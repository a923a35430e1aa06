// The mesh transition "UITransition/Smash" on 10 x 6 cells of separate triangles: shatters the panel into triangles flying from its centre.
//
//   auto t = std::make_shared<Pelkar::TransitionSmash>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionSmash : public TransitionMesh {
 public:
  TransitionSmash(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
