// The mesh transition "UITransition/Blur" on a quad: blurs the panel away; "_TexScale" is one texel of the panel's width.
//
//   auto t = std::make_shared<Pelkar::TransitionBlur>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionBlur : public TransitionMesh {
 public:
  TransitionBlur(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
