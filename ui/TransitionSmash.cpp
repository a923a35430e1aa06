/*
 * Breaks the panel into 120 loose triangles, each carrying its own centre in its normals.
 */
#include "ui/TransitionSmash.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionSmash::TransitionSmash(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionSmash") {
}

TransitionMesh::Made TransitionSmash::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Pieces(c, u, 10, 6, false), MakeMaterial("UITransition/Smash", mainTex, overlay)};
  // The middle of the diagonal: corners (0, 0) and (800, 600) give (400, 300).
  const Vector3 centre = (c[0] + c[2]) / 2;
  made.material->SetVector("_Center", {centre.x, centre.y, centre.z, 0});
  return made;
}

}  // namespace Pelkar
