// Static batching: grouping the static mesh renderers and building their combined meshes.
#include "engine/render/StaticBatching.h"

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Merges the enabled mesh renderers of static objects under a root into combined meshes that draw
// in their place. A first pass sorts usable renderers into groups sharing material, lightmap index
// and layer. A second pass appends the members' vertices and triangles for each group of two or
// more, disables those renderers, and creates a static child of the root with its own filter and
// renderer. A group of one keeps its renderer as it was, and a null root gives 0.
int StaticBatching::Combine(GameObject* root) {
  if (root == nullptr) return 0;
  using Key = std::tuple<Material*, int, int>;  // material, lightmap index, layer
  std::map<Key, std::vector<MeshRenderer*>> groups;
  // The map sorts by key, which starts with a material pointer, so walking it would follow memory
  // addresses. This list keeps the groups in the order they were first met.
  std::vector<Key> order;
  for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
    GameObject* go = r->gameObject();
    auto* filter = go->GetComponent<MeshFilter>();
    if (!go->isStatic || !r->enabled() || r->sharedMaterial() == nullptr || filter == nullptr ||
        filter->sharedMesh() == nullptr || filter->sharedMesh()->vertexCount() == 0)
      continue;
    const Key key{r->sharedMaterial(), r->lightmapIndex(), go->layer()};
    auto [it, fresh] = groups.try_emplace(key);
    if (fresh) order.push_back(key);
    it->second.push_back(r);
  }

  int made = 0;
  const Matrix4x4& to_root = root->transform()->worldToLocalMatrix();
  for (const Key& key : order) {
    const std::vector<MeshRenderer*>& members = groups[key];
    if (members.size() < 2) continue;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> uv0, uv1;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (MeshRenderer* r : members) {
      const Mesh& mesh = *r->GetComponent<MeshFilter>()->sharedMesh();
      const Matrix4x4 m = to_root * r->transform()->localToWorldMatrix();
      // Normals need the inverse transpose: under uneven scaling the plain matrix would tilt them
      // off their surface.
      const Matrix4x4 normal_m = m.inverse().transpose();
      const Vector4 st = r->lightmapScaleOffset();
      // Each mesh numbers its vertices from 0, so its indices shift by what is already stored.
      // After a 24-vertex mesh, index 3 of the next becomes 27.
      const uint32_t base = static_cast<uint32_t>(vertices.size());
      const int n = mesh.vertexCount();
      const auto& src_uv0 = mesh.uvs4(0);
      // A mesh without a second UV set uses its first for the lightmap.
      const auto& src_uv1 = mesh.uvs4(1).empty() ? src_uv0 : mesh.uvs4(1);
      for (int i = 0; i < n; ++i) {
        vertices.push_back(m.MultiplyPoint3x4(mesh.vertices()[i]));
        normals.push_back(i < static_cast<int>(mesh.normals().size())
                              ? normal_m.MultiplyVector(mesh.normals()[i]).normalized()
                              : Vector3{0, 0, -1});
        uv0.push_back(i < static_cast<int>(src_uv0.size()) ? src_uv0[i] : Vector4{});
        const Vector4 l = i < static_cast<int>(src_uv1.size()) ? src_uv1[i] : Vector4{};
        // Scale sits in x and y, offset in z and w: u 0.5 with scale 0.25 and offset 0.5 lands at
        // 0.625.
        uv1.push_back({l.x * st.x + st.z, l.y * st.y + st.w, 0, 0});
        colors.push_back(i < static_cast<int>(mesh.colors().size()) ? mesh.colors()[i] : Color{1, 1, 1, 1});
      }
      for (uint32_t t : mesh.triangles()) triangles.push_back(base + t);
      r->set_enabled(false);
    }
    GameObject* combined = GameObject::Create("Combined Mesh (root: " + root->name() + ")", root->transform());
    combined->isStatic = true;
    combined->set_layer(std::get<2>(key));
    Mesh* mesh = combined->AddComponent<MeshFilter>()->mesh();
    mesh->set_name(combined->name());
    // 16-bit indices cannot number every vertex of larger meshes.
    if (vertices.size() > 65535) mesh->set_indexFormat(IndexFormat::UInt32);
    mesh->set_vertices(std::move(vertices));
    mesh->set_normals(std::move(normals));
    mesh->SetUVs(0, std::move(uv0));
    mesh->SetUVs(1, std::move(uv1));
    mesh->set_colors(std::move(colors));
    mesh->set_triangles(std::move(triangles));
    mesh->RecalculateBounds();
    auto* renderer = combined->AddComponent<MeshRenderer>();
    renderer->set_sharedMaterial(std::get<0>(key));
    renderer->set_lightmapIndex(std::get<1>(key));
    renderer->set_lightmapScaleOffset({1, 1, 0, 0});
    ++made;
  }
  return made;
}

}  // namespace engine
