// Renderers: sorting values and the per-renderer material copy.
#include "engine/ui/Renderer.h"

#include "engine/core/ComponentType.h"

namespace engine {

// Stores a renderer's sorting values and swaps its shared material for a private copy the first
// time material() is called.
Renderer::~Renderer() = default;

void Renderer::set_sharedMaterial(Material* material) {
  // Setting the private copy itself again keeps it; another material, or null, frees it.
  if (m_instance && material != m_instance.get()) m_instance.reset();
  m_shared_material = material;
}

Material* Renderer::material() {
  Material* shared = m_shared_material.get();
  if (shared == nullptr) return nullptr;
  if (m_instance && shared == m_instance.get()) return shared;
  m_instance = std::make_unique<Material>(*shared);
  m_instance->set_name(shared->name() + " (Instance)");
  // The copy becomes the shared material too, so the next call recognises it and returns it
  // without copying again.
  m_shared_material = m_instance.get();
  return m_instance.get();
}

void Renderer::RegisterComponentType() {
  ComponentType::Register<Renderer>("Renderer")
      .Field("enabled", &Renderer::m_enabled)
      .Field("sortingOrder", &Renderer::m_sorting_order)
      .Field("sortingLayerName", &Renderer::m_sorting_layer_name)
      .Field("sortingLayerID", &Renderer::m_sorting_layer_id);
}

}  // namespace engine
