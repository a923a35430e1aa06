// The base of scene renderers: enabled flag, materials (shared and own copies), sorting layer
// and order, lightmap index and scale-offset, a property block, bounds.
//
//   engine::Renderer* r = go->GetComponent<engine::Renderer>();   // a MeshRenderer, say
//   r->set_sortingOrder(15);
//   r->material();          // this renderer's own copy of its shared material, made once
//   engine::MaterialPropertyBlock block;
//   block.SetColor("_Color", {1, 0, 0, 1});
//   r->SetPropertyBlock(block);   // above the material's values, for this renderer only
//
// Cameras collect the enabled renderers on active objects each frame (Camera.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"

namespace engine {

class Camera;

// Behaviours that want to hear about rendering derive from this too.
class RenderCallbacks {
 public:
  virtual ~RenderCallbacks() = default;
  // On a renderer's object: once per camera that is about to draw it (Camera::current set).
  virtual void OnWillRenderObject() {}
  // On a camera's object: around that camera's render.
  virtual void OnPreCull() {}
  virtual void OnPreRender() {}
  virtual void OnPostRender() {}
  // On a camera's object: an image effect. Write source, changed, into destination (none is
  // the camera's own target); effects run in component order. Return false when this
  // behaviour is not an effect (the default), so it is skipped.
  virtual bool OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    (void)source;
    (void)destination;
    return false;
  }
};

// One mesh draw a renderer asks for.
struct DrawRequest {
  Mesh* mesh = nullptr;
  Matrix4x4 matrix = Matrix4x4::identity;
  Material* material = nullptr;
  const ShaderPropertySheet* block = nullptr;
};

class Renderer : public Component {
 public:
  ~Renderer() override;

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled) { m_enabled = enabled; }
  int sortingOrder() const { return m_sorting_order; }
  void set_sortingOrder(int order) { m_sorting_order = order; }
  // Setting the name sets the id of that layer (0 for an unknown one, which sorts as
  // "Default" with a warning); setting the id sets its name.
  const std::string& sortingLayerName() const { return m_sorting_layer_name; }
  void set_sortingLayerName(std::string name);
  int sortingLayerID() const { return m_sorting_layer_id; }
  void set_sortingLayerID(int id);
  // The rank of this renderer's layer in the table.
  int sortingLayerRank() const;

  Material* sharedMaterial() const { return m_shared.empty() ? nullptr : m_shared[0].get(); }
  // Drops the renderer's own copy of that slot, if any.
  void set_sharedMaterial(Material* material);
  std::vector<Material*> sharedMaterials() const;
  void set_sharedMaterials(const std::vector<Material*>& materials);
  // The renderer's own copy of the first shared material, made on first access and owned
  // here (freed with the renderer); nullptr without a shared material.
  Material* material();
  void set_material(Material* material) { set_sharedMaterial(material); }
  // Own copies of every slot.
  std::vector<Material*> materials();

  int lightmapIndex() const { return m_lightmap_index; }
  void set_lightmapIndex(int index) { m_lightmap_index = index; }
  Vector4 lightmapScaleOffset() const { return m_lightmap_st; }
  void set_lightmapScaleOffset(Vector4 st) { m_lightmap_st = st; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { m_block = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }
  bool HasPropertyBlock() const { return !m_block.isEmpty(); }
  const MaterialPropertyBlock& propertyBlock() const { return m_block; }

  // World-space bounds of what it draws.
  virtual Bounds bounds() const;

  // The draws for a camera; the base draws nothing.
  virtual void CollectDraws(const Camera& camera, std::vector<DrawRequest>& out);

  // Every renderer alive, in creation order.
  static const std::vector<Renderer*>& all();

  // Registers the fields every renderer has, under the name "Renderer".
  static void RegisterComponentType();

 protected:
  Renderer();

 private:
  bool m_enabled = true;
  int m_sorting_order = 0;
  std::string m_sorting_layer_name = "Default";
  int m_sorting_layer_id = 0;
  std::vector<Handle<Material>> m_shared;
  std::vector<std::unique_ptr<Material>> m_instances;  // parallel to m_shared
  int m_lightmap_index = -1;
  Vector4 m_lightmap_st{1, 1, 0, 0};
  MaterialPropertyBlock m_block;
};

}  // namespace engine
