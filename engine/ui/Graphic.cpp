// Graphics: dirty marks, the rebuild queue, draw order under a canvas, shared defaults.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Graphics waiting for a rebuild, in the order they were first marked.
std::vector<Graphic*>& RebuildQueue() {
  static std::vector<Graphic*> queue;
  return queue;
}

// Counts drawn graphics before target in the tree under t; stops at nested canvases.
bool CountDepth(const Transform* t, const Graphic* target, const Canvas* canvas, int& count) {
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return false;
  if (const Canvas* c = go->GetComponent<Canvas>(); c != nullptr && c != canvas && c->isActiveAndEnabled())
    return false;
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    if (g == target) return true;
    ++count;
  }
  for (int i = 0; i < t->childCount(); ++i)
    if (CountDepth(t->GetChild(i), target, canvas, count)) return true;
  return false;
}

}  // namespace

Graphic::~Graphic() { std::erase(RebuildQueue(), this); }

void Graphic::set_color(Color color) {
  if (color == m_color) return;
  m_color = color;
  SetVerticesDirty();
}

Material* Graphic::material() const {
  Material* m = m_material.get();
  return m != nullptr ? m : defaultMaterial();
}

void Graphic::set_material(Material* material) {
  if (m_material.get() == material) return;
  m_material = material;
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  for (const Transform* t = transform(); t != nullptr; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled())
      return c;
  return nullptr;
}

int Graphic::depth() const {
  if (!isActiveAndEnabled()) return -1;
  const Canvas* c = canvas();
  if (c == nullptr) return -1;
  int count = 0;
  return CountDepth(c->transform(), this, c, count) ? count : -1;
}

void Graphic::SetVerticesDirty() {
  m_vertices_dirty = true;
  QueueRebuild();
}

void Graphic::SetMaterialDirty() {
  m_material_dirty = true;
  QueueRebuild();
}

void Graphic::SetLayoutDirty() {
  m_layout_dirty = true;
  QueueRebuild();
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::Rebuild() {
  m_vertices_dirty = false;
  m_material_dirty = false;
  m_layout_dirty = false;
}

void Graphic::QueueRebuild() {
  if (m_queued) return;
  m_queued = true;
  RebuildQueue().push_back(this);
}

void Graphic::RebuildDirtyGraphics() {
  std::vector<Handle<Graphic>> queue(RebuildQueue().begin(), RebuildQueue().end());
  RebuildQueue().clear();
  for (const Handle<Graphic>& h : queue) {
    Graphic* g = h.get();
    if (g == nullptr) continue;
    g->m_queued = false;
    // A disabled graphic keeps its marks until it is drawn again.
    if (g->isActiveAndEnabled())
      g->Rebuild();
    else if (g->m_vertices_dirty || g->m_material_dirty || g->m_layout_dirty)
      g->QueueRebuild();
  }
}

Material* Graphic::defaultGraphicMaterial() {
  static Material* material = [] {
    ShaderLibrary::EnsureBuiltins();
    return new Material(Shader::Find("UI/Default"), "Default UI Material");
  }();
  return material;
}

Texture2D* Graphic::whiteTexture() {
  static Texture2D* texture = [] {
    auto* t = new Texture2D(4, 4, "White");
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, Color32{255, 255, 255, 255});
    return t;
  }();
  return texture;
}

void Graphic::Awake() { gameObject()->AddComponent<RectTransform>(); }

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::RegisterComponentType() {
  ComponentType::Register<Graphic>("Graphic")
      .Property<Color>(
          "color", [](const Component& c) { return static_cast<const Graphic&>(c).m_color; },
          [](Component& c, Color v) { static_cast<Graphic&>(c).set_color(v); })
      .Field("raycastTarget", &Graphic::m_raycast_target);
}

}  // namespace engine
