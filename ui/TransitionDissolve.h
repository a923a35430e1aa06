// The mesh transition "UITransition/Dissolve" on a quad: dissolves the panel by the noise of "ShaderData/dissolve".
//
//   auto t = std::make_shared<Pelkar::TransitionDissolve>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionDissolve : public TransitionMesh {
 public:
  TransitionDissolve(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
