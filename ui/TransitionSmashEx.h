// The mesh transition "UITransition/SmashEx" on 10 x 10 cells of numbered pieces: shatters the panel into pieces moved by the table in "ShaderData/smash".
//
//   auto t = std::make_shared<Pelkar::TransitionSmashEx>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionSmashEx : public TransitionMesh {
 public:
  TransitionSmashEx(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
