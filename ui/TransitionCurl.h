// The mesh transition "UITransition/PageCurl" on a 10 x 5 grid: curls the panel off like a page, by the table in "ShaderData/curl".
//
//   auto t = std::make_shared<Pelkar::TransitionCurl>(1, on_end);   // then as any TransitionMesh
#pragma once

#include "ui/TransitionMesh.h"

namespace Pelkar {

class TransitionCurl : public TransitionMesh {
 public:
  TransitionCurl(float duration, EndCallback endCallback);
  Made CreateRendererInner(engine::Texture* mainTex, const std::vector<engine::Vector3>& corners,
                           const std::vector<engine::Vector2>& cornerUVs, bool overlay) override;
};

}  // namespace Pelkar
