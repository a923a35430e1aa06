// The base of scene renderers: enabled flag, sorting layer and order, and materials.
//
//   engine::Renderer* r = go->GetComponent<engine::Renderer>();   // a SpriteRenderer, say
//   r->set_sortingOrder(15);
//   r->material();          // this renderer's own copy of its shared material, made once
//
// Nothing is drawn; the values are kept for the components that order and switch them.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled) { m_enabled = enabled; }
  int sortingOrder() const { return m_sorting_order; }
  void set_sortingOrder(int order) { m_sorting_order = order; }
  // Layer names and ids are kept as set; only "Default" is id 0.
  const std::string& sortingLayerName() const { return m_sorting_layer_name; }
  void set_sortingLayerName(std::string name) { m_sorting_layer_name = std::move(name); }
  int sortingLayerID() const { return m_sorting_layer_id; }
  void set_sortingLayerID(int id) { m_sorting_layer_id = id; }

  Material* sharedMaterial() const { return m_shared_material.get(); }
  // Drops the renderer's own copy, if any.
  void set_sharedMaterial(Material* material);
  // The renderer's own copy of the shared material, made on first use and owned here;
  // nullptr without a shared material.
  Material* material();
  void set_material(Material* material) { set_sharedMaterial(material); }

  // Registers the fields every renderer has, under the name "Renderer".
  static void RegisterComponentType();

 protected:
  Renderer() = default;

 private:
  bool m_enabled = true;
  int m_sorting_order = 0;
  std::string m_sorting_layer_name = "Default";
  int m_sorting_layer_id = 0;
  Handle<Material> m_shared_material;
  std::unique_ptr<Material> m_instance;
};

}  // namespace engine
