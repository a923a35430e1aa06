// Mesh filters: the shared mesh and the own copy.
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Record.h"

namespace engine {

// The built-in meshes go by their names; any other is an asset of the loaded bundles.
template <>
struct AssetRefNames<Mesh> {
  static Object* Find(std::string_view name) {
    for (Mesh* m : {Mesh::Quad(), Mesh::Cube(), Mesh::Sphere()})
      if (m->name() == name) return m;
    return SceneAssets::Find(name);
  }
};

MeshFilter::~MeshFilter() = default;

void MeshFilter::set_sharedMesh(Mesh* mesh) {
  if (m_own && mesh != m_own.get()) m_own.reset();
  m_shared = mesh;
}

Mesh* MeshFilter::mesh() {
  Mesh* shared = m_shared.get();
  if (m_own && shared == m_own.get()) return shared;
  m_own = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
  m_own->set_name(shared ? shared->name() + " Instance" : std::string());
  m_shared = m_own.get();
  return m_own.get();
}

void MeshFilter::RegisterComponentType() {
  ComponentType::Register<MeshFilter>("MeshFilter")
      .Property<AssetRef<Mesh>>(
          "sharedMesh", [](const Component& c) { return AssetRef<Mesh>{static_cast<const MeshFilter&>(c).sharedMesh()}; },
          [](Component& c, AssetRef<Mesh> m) { static_cast<MeshFilter&>(c).set_sharedMesh(m.handle.get()); });
}

}  // namespace engine
