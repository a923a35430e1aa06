/*
 * Fades a quad through a mask, with the step running upwards.
 */
#include "ui/TransitionShapeFade.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionShapeFade::TransitionShapeFade(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionShapeFade") {
  // The reverse of the base's 1 to 0: played forward, "_AlphaStep" falls towards 0.
  stepStart = 0;
  stepEnd = 1;
}

TransitionMesh::Made TransitionShapeFade::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Quad(c, u), MakeMaterial("UITransition/ShapeFade", mainTex, overlay)};
  // In Quad's vertex order. The mask spans the whole panel, whichever part of the capture the
  // first UVs select.
  made.mesh->set_uv2({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  made.material->SetTexture("_ShapFadeTex", PackagedTexture("ShaderData/shapefade"));
  return made;
}

}  // namespace Pelkar
