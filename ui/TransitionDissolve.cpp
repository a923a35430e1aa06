/*
 * Pairs a four-vertex panel mesh with a dissolve shader, its pattern texture and an edge colour.
 */
#include "ui/TransitionDissolve.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionDissolve::TransitionDissolve(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionDissolve") {
}

TransitionMesh::Made TransitionDissolve::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Quad(c, u), MakeMaterial("UITransition/Dissolve", mainTex, overlay)};
  // Loaded as a packaged asset, so it is not kept in m_data_textures and ReleaseSource leaves it
  // alone.
  made.material->SetTexture("_DissolveTex", PackagedTexture("ShaderData/dissolve"));
  // An opaque yellow.
  made.material->SetColor("_DissolveEdgeColor", {1, 0.9215686f, 0.01568628f, 1});
  return made;
}

}  // namespace Pelkar
