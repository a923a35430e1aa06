/*
 * Starts a page curl just short of step 1 and hands the shader its grid, its table and two
 * opposite panel corners.
 */
#include "ui/TransitionCurl.h"

namespace Pelkar {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

TransitionCurl::TransitionCurl(float duration, EndCallback endCallback) : TransitionMesh(duration, std::move(endCallback), "TransitionCurl") {
  stepStart = 0.99f;
}

TransitionMesh::Made TransitionCurl::CreateRendererInner(engine::Texture* mainTex, const std::vector<Vector3>& c,
                                              const std::vector<Vector2>& u, bool overlay) {
  Made made{transition_mesh::Grid(c, u, 10, 5), MakeMaterial("UITransition/PageCurl", mainTex, overlay)};
  // Ten by ten texels of four 32-bit floats: the resource must hold exactly 1600 bytes, or
  // DataTexture throws.
  made.material->SetTexture("_ParamTex", DataTexture("ShaderData/curl", 10, 10, engine::TextureFormat::RGBAFloat));
  made.material->SetVector("_LeftBottomV3", {c[0].x, c[0].y, c[0].z, 0});
  made.material->SetVector("_RightTopV3", {c[2].x, c[2].y, c[2].z, 0});
  return made;
}

}  // namespace Pelkar
