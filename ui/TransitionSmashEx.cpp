/*
 * Draws 200 numbered triangles in cell-local units and gives the shader a movement table and the
 * matrices that fit them to the panel.
 */
#include "ui/TransitionSmashEx.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionSmashEx::TransitionSmashEx(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionSmashEx") {
  stepStart = 0.98f;
}

TransitionMesh::Made TransitionSmashEx::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Pieces(c, u, 10, 10, true), MakeMaterial("UITransition/SmashEx", mainTex, overlay)};
  // Four 16-bit floats a texel: exactly 524288 bytes.
  made.material->SetTexture("_TRSTex", DataTexture("ShaderData/smash", 256, 256, engine::TextureFormat::RGBAHalf));
  engine::Matrix4x4 scale = engine::Matrix4x4::identity;
  // Pieces makes local cells 0.1 a side; on a panel 800 wide that becomes 80, one of ten columns.
  // Another cell count would break this match.
  scale(0, 0) = c[2].x - c[0].x;
  scale(1, 1) = c[2].y - c[0].y;
  engine::Matrix4x4 translate = engine::Matrix4x4::identity;
  // The fourth column moves the origin to the bottom left corner.
  translate(0, 3) = c[0].x;
  translate(1, 3) = c[0].y;
  translate(2, 3) = c[0].z;
  made.material->SetMatrix("_ScaleMatrix", scale);
  made.material->SetMatrix("_TransMatrix", translate);
  return made;
}

}  // namespace Pelkar
