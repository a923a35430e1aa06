// Mesh filters: the shared mesh and the own copy.
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentType.h"

namespace engine {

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

void MeshFilter::RegisterComponentType() { ComponentType::Register<MeshFilter>("MeshFilter"); }

}  // namespace engine
