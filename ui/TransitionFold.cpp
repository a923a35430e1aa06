/*
 * Cuts the panel into five upright strips and tags their vertices so the shader can tell odd
 * columns from even.
 */
#include "ui/TransitionFold.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionFold::TransitionFold(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionFold") {
}

TransitionMesh::Made TransitionFold::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Grid(c, u, 5, 1), MakeMaterial("UITransition/PageFold", mainTex, overlay)};
  // The column number and its parity, for every vertex of the column.
  std::vector<Vector2> columns;
  // Grid stores a column's bottom and top vertex together, hence two copies: column 3 gives (3, 1)
  // twice. The 12 entries must match the grid's 12 vertices.
  for (int i = 0; i <= 5; ++i) columns.insert(columns.end(), 2, Vector2{static_cast<float>(i), static_cast<float>(i % 2)});
  made.mesh->set_uv2(std::move(columns));
  made.material->SetVector("_ChipSize", {(c[3].x - c[0].x) / 5, c[1].y - c[0].y, 0, 0});
  return made;
}

}  // namespace Pelkar
