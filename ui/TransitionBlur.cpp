#include "ui/TransitionBlur.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionBlur::TransitionBlur(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionBlur") {
}

TransitionMesh::Made TransitionBlur::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Quad(c, u), MakeMaterial("UITransition/Blur", mainTex, overlay)};
  // One texel of the panel's width in the capture; a panel of no width gets 0, not an infinity.
  const float width = (u[3].x - u[0].x) * static_cast<float>(mainTex != nullptr ? mainTex->width() : 0);
  made.material->SetFloat("_TexScale", width != 0 ? 1 / width : 0);
  made.material->EnableKeyword("ALPHA_FADE");
  return made;
}

}  // namespace Pelkar
