// Canvases: the registry of enabled canvases and the screen-space layout of root canvases.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Enabled canvases, in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  // Created on first use, so it does not depend on the order of static initialisation. The
  // pointers do not own the canvases; OnDisable and the destructor take them out.
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The search starts at the parent, so a canvas on t itself does not count. Disabled canvases are
// passed over, not treated as the end of the search.
Canvas* EnabledCanvasAbove(const Transform* t) {
  for (const Transform* p = t->parent(); p != nullptr; p = p->parent())
    if (auto* c = p->gameObject()->GetComponent<Canvas>(); c != nullptr && c->isActiveAndEnabled())
      return c;
  return nullptr;
}

}  // namespace

Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

// This is the live list: enabling or disabling a canvas while looping over it invalidates the
// iterators, so copy it first, as ForceUpdateCanvases does.
const std::vector<Canvas*>& Canvas::allCanvases() { return EnabledCanvases(); }

void Canvas::set_renderMode(RenderMode mode) {
  m_render_mode = mode;
  // Forced because ApplyLayout does not compare the mode; otherwise a canvas returning from
  // WorldSpace could keep its old rect.
  ApplyLayout(true);
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  // The recursion goes one step deep, since the topmost canvas is its own root.
  return root == this ? m_scale_factor : root->scaleFactor();
}

void Canvas::set_scaleFactor(float factor) {
  // Written as a negated test so that NaN is refused too; zero would be a divisor in ApplyLayout.
  if (!(factor > 0)) {
    Log::Error("Canvas.scaleFactor must be positive, got " + std::to_string(factor), this);
    return;
  }
  m_scale_factor = factor;
  ApplyLayout(true);
}

float Canvas::referencePixelsPerUnit() const {
  const Canvas* root = rootCanvas();
  return root == this ? m_reference_pixels_per_unit : root->referencePixelsPerUnit();
}

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(transform()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Canvas* above = EnabledCanvasAbove(transform()); above != nullptr;
       above = EnabledCanvasAbove(above->transform()))
    root = above;
  return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Canvas::ForceUpdateCanvases() {
  // Handles in a copied list: a canvas destroyed during the pass tests false and is skipped, and
  // changes to the registry do not disturb the loop.
  const std::vector<Handle<Canvas>> canvases(EnabledCanvases().begin(), EnabledCanvases().end());
  for (const Handle<Canvas>& c : canvases)
    if (c) c->ApplyLayout(false);
  Graphic::RebuildDirtyGraphics();
}

void Canvas::Awake() { gameObject()->AddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  ApplyLayout(true);
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// Unforced, this also notices when a canvas above was enabled or disabled, because the root state
// is among the compared values.
void Canvas::LateUpdate() { ApplyLayout(false); }

void Canvas::OnTransformParentChanged() { ApplyLayout(true); }

void Canvas::ApplyLayout(bool forced) {
  if (!isActiveAndEnabled() || m_render_mode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const bool root = isRootCanvas();
  const int width = Screen::width();
  const int height = Screen::height();
  if (!forced && root == m_laid_root && width == m_laid_width && height == m_laid_height &&
      m_scale_factor == m_laid_factor)
    return;
  // Recorded before the nested canvas returns, so when it later becomes a root the difference
  // triggers its layout.
  m_laid_root = root;
  m_laid_width = width;
  m_laid_height = height;
  m_laid_factor = m_scale_factor;
  if (!root) return;  // a nested canvas is laid out by its own anchors
  const float s = m_scale_factor;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // With both anchors on one point, sizeDelta is the size itself. A 1000 x 600 screen at factor 2
  // gives a 500 x 300 rect scaled by 2 and centred at (500, 300), so its corners fall on (0, 0)
  // and (1000, 600).
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0.5f, 0.5f});
  rt->set_sizeDelta({w / s, h / s});
  rt->set_localRotation(Quaternion::identity);
  rt->set_localScale({s, s, s});
  rt->set_position({w * 0.5f, h * 0.5f, 0});
}

void Canvas::RegisterComponentType() {
  // The renderMode and scaleFactor setters bring validation and a new layout. The scaleFactor
  // getter reads the member, as scaleFactor() would write a root's factor into a nested canvas's
  // data.
  ComponentType::Register<Canvas>("Canvas")
      .Property<RenderMode>(
          "renderMode", [](const Component& c) { return static_cast<const Canvas&>(c).renderMode(); },
          [](Component& c, RenderMode v) { static_cast<Canvas&>(c).set_renderMode(v); })
      .Property<float>(
          "scaleFactor", [](const Component& c) { return static_cast<const Canvas&>(c).m_scale_factor; },
          [](Component& c, float v) { static_cast<Canvas&>(c).set_scaleFactor(v); })
      .Field("referencePixelsPerUnit", &Canvas::m_reference_pixels_per_unit)
      .Field("sortingOrder", &Canvas::m_sorting_order)
      .Field("overrideSorting", &Canvas::m_override_sorting)
      .Field("sortingLayerName", &Canvas::m_sorting_layer_name)
      .Field("sortingLayerID", &Canvas::m_sorting_layer_id)
      .Field("worldCamera", &Canvas::m_world_camera)
      .Field("planeDistance", &Canvas::m_plane_distance)
      .Field("additionalShaderChannels", &Canvas::m_additional_channels)
      .Field("pixelPerfect", &Canvas::m_pixel_perfect);
}

// A nested canvas keeps its own flag, but it takes effect only once no enabled canvas is above it.
bool Canvas::pixelPerfect() const {
  const Canvas* root = rootCanvas();
  return root != nullptr && root != this ? root->m_pixel_perfect : m_pixel_perfect;
}

}  // namespace engine
