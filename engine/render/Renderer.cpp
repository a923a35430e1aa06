// Renderers: sorting values, materials and their own copies, and the live list.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Record.h"
#include "engine/core/GameObject.h"  // Component::transform is defined there
#include "engine/core/Record.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<Renderer*>& Live() {
  static std::vector<Renderer*> live;
  return live;
}
}  // namespace

Renderer::Renderer() { Live().push_back(this); }

Renderer::~Renderer() { std::erase(Live(), this); }

const std::vector<Renderer*>& Renderer::all() { return Live(); }

void Renderer::set_sortingLayerName(std::string name) {
  m_sorting_layer_id = SortingLayer::NameToID(name);
  m_sorting_layer_name = std::move(name);
}

void Renderer::set_sortingLayerID(int id) {
  m_sorting_layer_id = id;
  m_sorting_layer_name = SortingLayer::IDToName(id);
}

int Renderer::sortingLayerRank() const {
  if (m_sorting_layer_id != 0) return SortingLayer::GetLayerValueFromID(m_sorting_layer_id);
  return SortingLayer::GetLayerValueFromName(m_sorting_layer_name.empty() ? "Default" : m_sorting_layer_name);
}

void Renderer::set_sharedMaterial(Material* material) {
  if (m_shared.empty()) {
    m_shared.resize(1);
    m_instances.resize(1);
  }
  if (m_instances[0] && material != m_instances[0].get()) m_instances[0].reset();
  m_shared[0] = material;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (const Handle<Material>& m : m_shared) out.push_back(m.get());
  return out;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& materials) {
  m_instances.resize(std::max(m_instances.size(), materials.size()));
  for (size_t i = 0; i < m_instances.size(); ++i)
    if (m_instances[i] && (i >= materials.size() || materials[i] != m_instances[i].get())) m_instances[i].reset();
  m_instances.resize(materials.size());
  m_shared.assign(materials.begin(), materials.end());
}

Material* Renderer::material() {
  Material* shared = sharedMaterial();
  if (shared == nullptr) return nullptr;
  if (m_instances[0] && shared == m_instances[0].get()) return shared;
  m_instances[0] = std::make_unique<Material>(*shared);
  m_instances[0]->set_name(shared->name() + " (Instance)");
  m_shared[0] = m_instances[0].get();
  return m_instances[0].get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (size_t i = 0; i < m_shared.size(); ++i) {
    Material* shared = m_shared[i].get();
    if (shared != nullptr && !(m_instances[i] && shared == m_instances[i].get())) {
      m_instances[i] = std::make_unique<Material>(*shared);
      m_instances[i]->set_name(shared->name() + " (Instance)");
      m_shared[i] = m_instances[i].get();
    }
    out.push_back(m_shared[i].get());
  }
  return out;
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), {0, 0, 0}); }

void Renderer::CollectDraws(const Camera&, std::vector<DrawRequest>&) {}

void Renderer::RegisterComponentType() {
  ComponentType::Register<Renderer>("Renderer")
      .Field("enabled", &Renderer::m_enabled)
      .Field("sortingOrder", &Renderer::m_sorting_order)
      .Field("sortingLayerName", &Renderer::m_sorting_layer_name)
      .Field("sortingLayerID", &Renderer::m_sorting_layer_id)
      .Field("lightmapIndex", &Renderer::m_lightmap_index)
      .Property<AssetRef<Material>>(
          "sharedMaterial", [](const Component& c) { return AssetRef<Material>{static_cast<const Renderer&>(c).sharedMaterial()}; },
          [](Component& c, AssetRef<Material> m) { static_cast<Renderer&>(c).set_sharedMaterial(m.handle.get()); });
}

}  // namespace engine
