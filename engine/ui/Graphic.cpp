// Graphics: dirty marks, the rebuild queue, draw order under a canvas, shared defaults.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Shader.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Graphics waiting for a rebuild, in the order they were first marked.
std::vector<Graphic*>& RebuildQueue() {
  // Holds plain pointers, so a graphic has to leave the queue before it dies; the destructor sees
  // to that.
  static std::vector<Graphic*> queue;
  return queue;
}

// Counts drawn graphics before target in the tree under t; stops at nested canvases.
bool CountDepth(const Transform* t, const Graphic* target, const Canvas* canvas, int& count) {
  // True means target was met and count is its place. False means the subtree is finished and
  // count includes its drawn graphics, so the caller goes on with the next sibling. A root with
  // one graphic, a first child with one and target on the second child gives 2.
  const GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return false;
  // A disabled nested canvas does not stop the walk, which matches canvas(): graphics under it
  // belong to the next enabled canvas above.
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

// Erasing scans the queue and does nothing when the graphic is not in it.
Graphic::~Graphic() { std::erase(RebuildQueue(), this); }

void Graphic::set_color(Color color) {
  if (color == m_color) return;
  m_color = color;
  SetVerticesDirty();
}

Material* Graphic::material() const {
  // The handle reads as null once its material is destroyed, so the graphic then falls back to the
  // default.
  Material* m = m_material.get();
  return m != nullptr ? m : defaultMaterial();
}

void Graphic::set_material(Material* material) {
  // Compares with the material set here, not the one in effect, so setting the default explicitly
  // on a graphic without one still marks it dirty.
  if (m_material.get() == material) return;
  m_material = material;
  SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt;
  return gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  // Starts at the graphic's own object, so a canvas beside it counts, and passes over disabled
  // canvases.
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
  // Walks the canvas's tree up to this graphic on every call; nothing is cached.
  return CountDepth(c->transform(), this, c, count) ? count : -1;
}

void Graphic::SetVerticesDirty() {
  // Marked and queued before the callbacks run, so they already see verticesDirty() as true, and
  // the mark stands even when the depth limit skips them.
  m_vertices_dirty = true;
  QueueRebuild();
  if (m_dirty_vertices_callbacks.empty()) return;
  // A callback that keeps changing the graphic would recurse without end.
  constexpr int kMaxDepth = 8;
  // A callback that sets a new colour comes back here one level deeper. The outermost call runs at
  // depth 0, so eight levels run their callbacks and the ninth returns.
  if (m_callback_depth >= kMaxDepth) {
    if (!m_warned_callback_depth)
      Log::Warning("Graphic '" + gameObject()->name() + "': dirty-vertices callbacks keep changing it; nested calls stop",
                   this);
    m_warned_callback_depth = true;
    return;
  }
  // Callbacks may register, unregister or destroy the graphic while they run.
  const auto snapshot = m_dirty_vertices_callbacks;
  // Reads as null once a callback has destroyed this graphic.
  const Handle<Graphic> self(this);
  ++m_callback_depth;
  for (const auto& [id, callback] : snapshot) {
    // Looked up by id in the live list, so a callback that an earlier one unregistered is skipped,
    // and one added during the pass waits for the next mark. The snapshot shares ownership of each
    // function, so one that unregisters itself stays alive until it returns.
    const bool registered = std::any_of(m_dirty_vertices_callbacks.begin(), m_dirty_vertices_callbacks.end(),
                                        [id = id](const auto& entry) { return entry.first == id; });
    if (registered) (*callback)();
    // Leaves without touching any member, the depth counter included, as they are gone with the
    // graphic.
    if (self.get() == nullptr) return;
  }
  --m_callback_depth;
}

int Graphic::RegisterDirtyVerticesCallback(std::function<void()> callback) {
  // Ids start at 1, so 0 tells the caller nothing was registered, and unregistering 0 matches
  // nothing.
  if (!callback) return 0;
  m_dirty_vertices_callbacks.emplace_back(++m_next_callback_id,
                                          std::make_shared<std::function<void()>>(std::move(callback)));
  return m_next_callback_id;
}

void Graphic::UnregisterDirtyVerticesCallback(int id) {
  std::erase_if(m_dirty_vertices_callbacks, [id](const auto& entry) { return entry.first == id; });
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
  // Goes through the virtual setters, so subclass overrides run; m_queued keeps the three calls
  // from queueing the graphic more than once.
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

CanvasRenderer* Graphic::canvasRenderer() const {
  if (auto* cr = gameObject()->GetComponent<CanvasRenderer>()) return cr;
  return gameObject()->AddComponent<CanvasRenderer>();
}

Vector4 Graphic::GetDrawingDimensions() const {
  const Rect r = rectTransform()->rect();
  // x and y are the lower corner, z and w the upper one: a rect at (-50, -20) of 100 x 40 gives
  // (-50, -20, 50, 20).
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Vector4 d = GetDrawingDimensions();
  const Color32 c = static_cast<Color32>(m_color);
  // Bottom-left, top-left, top-right, bottom-right, with matching texture corners; the two
  // triangles share the diagonal from 0 to 2.
  vh.AddVert({d.x, d.y, 0}, c, {0, 0});
  vh.AddVert({d.x, d.w, 0}, c, {0, 1});
  vh.AddVert({d.z, d.w, 0}, c, {1, 1});
  vh.AddVert({d.z, d.y, 0}, c, {1, 0});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

void Graphic::Rebuild() {
  CanvasRenderer* cr = canvasRenderer();
  // A layout mark alone rebuilds the mesh too.
  if (m_vertices_dirty || m_layout_dirty) {
    VertexHelper vh;
    OnPopulateMesh(vh);
    for (BaseMeshEffect* effect : gameObject()->GetComponents<BaseMeshEffect>())
      if (effect->enabled()) effect->ModifyMesh(vh);
    // Non-finite vertices never reach the device: their triangles are dropped.
    VertexHelper clean;
    bool dropped = false;
    const auto finite = [](const UIVertex& v) {
      return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z);
    };
    // Every vertex is copied, even a non-finite one, so the indices keep their meaning; only
    // triangles are left out.
    for (const UIVertex& v : vh.vertices()) clean.AddVert(v);
    // The bound skips a trailing group of fewer than three indices.
    for (size_t i = 0; i + 2 < vh.indices().size(); i += 3) {
      const uint32_t a = vh.indices()[i], b = vh.indices()[i + 1], c = vh.indices()[i + 2];
      // The range checks come first in the condition, so finite() never reads past the vertices.
      // With 4 vertices, a triangle using index 4 is dropped.
      const int n = vh.currentVertCount();
      if (a >= static_cast<uint32_t>(n) || b >= static_cast<uint32_t>(n) || c >= static_cast<uint32_t>(n) ||
          !finite(vh.vertices()[a]) || !finite(vh.vertices()[b]) || !finite(vh.vertices()[c])) {
        dropped = true;
        continue;
      }
      clean.AddTriangle(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
    }
    if (dropped && !m_warned_non_finite) {
      m_warned_non_finite = true;
      Log::Warning("Graphic '" + gameObject()->name() + "' made non-finite or out-of-range vertices; they are not drawn",
                   this);
    }
    cr->SetVertices(clean);
  }
  // The texture is sent only under the material mark, so a subclass whose picture changes needs
  // SetMaterialDirty, not just SetVerticesDirty.
  if (m_material_dirty) {
    cr->SetMaterial(material(), 0);
    cr->SetTexture(mainTexture());
  }
  m_vertices_dirty = false;
  m_material_dirty = false;
  m_layout_dirty = false;
}

void Graphic::QueueRebuild() {
  // Keeps a graphic in the queue once, however many marks it gets between rebuilds.
  if (m_queued) return;
  m_queued = true;
  RebuildQueue().push_back(this);
}

// Dirty graphics that are disabled go back into the queue, so it may never empty; the limit of
// four rounds ends the loop and the rest waits for the next call.
void Graphic::RebuildDirtyGraphics() {
  // A rebuild may mark others (a font atlas that grew): they rebuild in the same update.
  for (int round = 0; round < 4 && !RebuildQueue().empty(); ++round) RebuildQueuedOnce();
}

void Graphic::RebuildQueuedOnce() {
  // Copied into handles because a rebuild may destroy a graphic further on, and the destructor
  // cleans only the live queue. Clearing that queue first sends new marks to the next round.
  std::vector<Handle<Graphic>> queue(RebuildQueue().begin(), RebuildQueue().end());
  RebuildQueue().clear();
  for (const Handle<Graphic>& h : queue) {
    Graphic* g = h.get();
    if (g == nullptr) continue;
    // Reset before Rebuild, or a graphic marked again from here on could not queue itself.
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
    // The built-in shaders have to be registered before Find looks one up by name.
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

void Graphic::Awake() {
  gameObject()->AddComponent<RectTransform>();
  if (gameObject()->GetComponent<CanvasRenderer>() == nullptr) gameObject()->AddComponent<CanvasRenderer>();
}

void BaseMeshEffect::MarkGraphicDirty() {
  // Reaches the first graphic on the object, whose rebuild runs the effects again; without a
  // graphic it does nothing.
  if (auto* g = gameObject()->GetComponent<Graphic>()) g->SetVerticesDirty();
}

// Marks everything, so a graphic enabled again is rebuilt in full whatever changed while it was
// off.
void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::RegisterComponentType() {
  // The colour is written through set_color, so a value set by way of the registry marks the
  // vertices dirty as a direct call does.
  ComponentType::Register<Graphic>("Graphic")
      .Property<Color>(
          "color", [](const Component& c) { return static_cast<const Graphic&>(c).m_color; },
          [](Component& c, Color v) { static_cast<Graphic&>(c).set_color(v); })
      .Field("raycastTarget", &Graphic::m_raycast_target);
}

}  // namespace engine
