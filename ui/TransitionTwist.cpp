/*
 * Gives the TransitionMesh base a grid of 60 by 60 and a material that knows the panel's extent
 * from two corners.
 */
#include "ui/TransitionTwist.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionTwist::TransitionTwist(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionTwist") {
}

TransitionMesh::Made TransitionTwist::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Grid(c, u, 60, 60), MakeMaterial("UITransition/Twist", mainTex, overlay)};
  // Corners 0 and 2 are read here, so the list needs at least three entries.
  made.material->SetVector("_LeftBottomV3", {c[0].x, c[0].y, c[0].z, 0});
  made.material->SetVector("_RightTopV3", {c[2].x, c[2].y, c[2].z, 0});
  return made;
}

}  // namespace Pelkar
