// The mesh transition "UITransition/ShapeFade" on a quad with 0..1 second UVs: fades the panel through the mask of "ShaderData/shapefade".
//
//   auto t = std::make_shared<Pelkar::TransitionShapeFade>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionShapeFade : public TransitionMesh {
 public:
  TransitionShapeFade(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
