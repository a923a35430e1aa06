// Mesh renderers: the filter's mesh at the object's matrix.
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

namespace {

// Turns the mesh of the object's MeshFilter into draw requests, one for each non-null material,
// and finds its world bounds by moving the eight corners of the local box. The filter is looked up
// on each call, so a swapped mesh counts at once.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
  const Vector3 lo = local.min(), hi = local.max();
  Bounds out(m.MultiplyPoint3x4(lo), {0, 0, 0});
  // Corner 0 seeds the box; the bits of i pick high or low per axis, so 5 is high x, low y, high
  // z.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

}  // namespace

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = GetComponent<MeshFilter>();
  // With no filter or no mesh, the base class supplies the bounds.
  if (f == nullptr || f->sharedMesh() == nullptr) return Renderer::bounds();
  return TransformBounds(f->sharedMesh()->bounds(), transform()->localToWorldMatrix());
}

void MeshRenderer::CollectDraws(const Camera&, std::vector<DrawRequest>& out) {
  const MeshFilter* f = GetComponent<MeshFilter>();
  Mesh* mesh = f ? f->sharedMesh() : nullptr;
  if (mesh == nullptr) return;
  const ShaderPropertySheet* block = HasPropertyBlock() ? &propertyBlock().sheet() : nullptr;
  for (Material* m : sharedMaterials())
    if (m != nullptr) out.push_back({mesh, transform()->localToWorldMatrix(), m, block});
}

void MeshRenderer::RegisterComponentType() {
  ComponentType::Register<MeshRenderer>("MeshRenderer").Base<Renderer>();
}

}  // namespace engine
