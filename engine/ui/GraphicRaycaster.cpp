// The canvas raycast: one walk of the canvas's tree in draw order.
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// The alpha test of an image's sprite at the point's place in the image's screen rect.
bool AlphaHit(const Image& image, Vector2 point, const Rect& screen) {
  const float threshold = image.alphaHitTestMinimumThreshold();
  if (threshold <= 0) return true;
  const Sprite* sprite = image.activeSprite();
  if (sprite == nullptr || sprite->texture() == nullptr) return true;
  const Texture2D& tex = *sprite->texture();
  if (!tex.isReadable()) return true;
  const float u = screen.width > 0 ? (point.x - screen.x) / screen.width : 0;
  const float v = screen.height > 0 ? (point.y - screen.y) / screen.height : 0;
  const Rect r = sprite->rect();
  const int px = std::clamp(static_cast<int>(r.x + u * r.width), 0, tex.width() - 1);
  const int py = std::clamp(static_cast<int>(r.y + v * r.height), 0, tex.height() - 1);
  return tex.GetPixel32(px, py).a / 255.0f >= threshold;
}

// What a component is to the raycast, found once per component type (dynamic_cast is the
// slow part of a walk over a thousand objects).
enum class Kind { Other, Graphic, Group, Clip, Canvas };

Kind KindOf(const Component& c) {
  static std::vector<std::pair<const ComponentType*, Kind>> known;
  const ComponentType* type = &c.componentType();
  for (const auto& [t, k] : known)
    if (t == type) return k;
  Kind kind = Kind::Other;
  if (dynamic_cast<const Graphic*>(&c) != nullptr)
    kind = Kind::Graphic;
  else if (dynamic_cast<const CanvasGroup*>(&c) != nullptr)
    kind = Kind::Group;
  else if (dynamic_cast<const RectMask2D*>(&c) != nullptr || dynamic_cast<const Mask*>(&c) != nullptr)
    kind = Kind::Clip;
  else if (dynamic_cast<const Canvas*>(&c) != nullptr)
    kind = Kind::Canvas;
  known.emplace_back(type, kind);
  return kind;
}

struct Walk {
  const Canvas* canvas;
  const Camera* cam;
  Vector2 point;
  BaseRaycaster* module;
  std::vector<RaycastResult>* out;
  int depth = 0;

  // rt's rect from its parent's, as RectTransform::rect computes it without the walk to the
  // root that each call of it makes.
  static Rect RectIn(const RectTransform& rt, const Rect& parent) {
    const Vector2 min = rt.anchorMin(), max = rt.anchorMax(), size_delta = rt.sizeDelta(), pivot = rt.pivot();
    const Vector2 size{parent.width * (max.x - min.x) + size_delta.x, parent.height * (max.y - min.y) + size_delta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }

  // Whether point falls in rt's rect r: in its local space for screen-space canvases (one
  // cached matrix), through the camera's projection of its corners otherwise.
  bool Holds(const RectTransform& rt, const Rect& r, Rect* screen) const {
    if (cam == nullptr) {
      const Vector3 local = rt.InverseTransformPoint({point.x, point.y, rt.position().z});
      if (!r.Contains(Vector2{local.x, local.y})) return false;
      if (screen != nullptr) GraphicRaycaster::ScreenRect(rt, cam, *screen);
      return true;
    }
    Rect projected;
    if (!GraphicRaycaster::ScreenRect(rt, cam, projected) || !projected.Contains(point)) return false;
    if (screen != nullptr) *screen = projected;
    return true;
  }

  void Visit(const GameObject& go, bool blocked, bool masked_out, const Rect& parent_rect, bool root) {
    if (!go.activeInHierarchy()) return;
    const int count = go.componentCount();
    const Transform* t = go.transform();
    const RectTransform* rt =
        &t->componentType() == &ComponentType::Of<RectTransform>() ? static_cast<const RectTransform*>(t) : nullptr;
    const Rect rect = rt != nullptr ? RectIn(*rt, parent_rect) : Rect{};
    bool has_graphic = false;
    // Component 0 is the transform.
    for (int i = 1; i < count; ++i) {
      const Component* c = go.GetComponentAtIndex(i);
      switch (KindOf(*c)) {
        case Kind::Canvas:
          // A nested canvas's graphics are its own raycaster's.
          if (!root && static_cast<const Behaviour*>(c)->enabled()) return;
          break;
        case Kind::Group:
          if (static_cast<const CanvasGroup*>(c)->enabled() && !static_cast<const CanvasGroup*>(c)->blocksRaycasts())
            blocked = true;
          break;
        case Kind::Clip:
          if (!masked_out && static_cast<const Behaviour*>(c)->enabled())
            masked_out = rt == nullptr || !Holds(*rt, rect, nullptr);
          break;
        case Kind::Graphic:
          has_graphic = true;
          break;
        default:
          break;
      }
    }
    if (has_graphic) {
      int inside = -1;   // unknown until a target asks
      Rect screen;
      for (int i = 1; i < count; ++i) {
        const Component* c = go.GetComponentAtIndex(i);
        if (KindOf(*c) != Kind::Graphic) continue;
        const auto* g = static_cast<const Graphic*>(c);
        if (!g->enabled()) continue;
        const int my_depth = depth++;
        if (blocked || masked_out || !g->raycastTarget() || rt == nullptr) continue;
        if (inside < 0) inside = Holds(*rt, rect, &screen) ? 1 : 0;
        if (inside == 0) continue;
        if (auto* image = dynamic_cast<const Image*>(g); image != nullptr && !AlphaHit(*image, point, screen)) continue;
        RaycastResult hit;
        hit.gameObject = const_cast<GameObject*>(&go);
        hit.module = module;
        hit.depth = my_depth;
        hit.sortingLayer = canvas->sortingLayerID();
        hit.sortingOrder = canvas->sortingOrder();
        hit.overlay = cam == nullptr;
        hit.screenPosition = point;
        if (cam != nullptr) {
          const Vector3 world = go.transform()->position();
          hit.worldPosition = world;
          hit.distance = (world - cam->transform()->position()).magnitude();
        }
        hit.index = static_cast<int>(out->size());
        out->push_back(hit);
      }
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), blocked, masked_out, rect, false);
  }
};

}  // namespace

bool GraphicRaycaster::ScreenRect(const RectTransform& rt, const Camera* cam, Rect& out) {
  const std::array<Vector3, 4> corners = rt.GetWorldCorners();
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (Vector3 c : corners) {
    if (cam != nullptr) {
      c = cam->WorldToScreenPoint(c);
      if (c.z < 0) return false;
    }
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  out = Rect::MinMaxRect(x0, y0, x1, y1);
  return true;
}

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (canvas == nullptr) return nullptr;
  switch (canvas->rootCanvas()->renderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return canvas->rootCanvas()->worldCamera();
    case RenderMode::WorldSpace:
      return canvas->rootCanvas()->worldCamera() != nullptr ? canvas->rootCanvas()->worldCamera() : Camera::main();
  }
  return nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
  const Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->isActiveAndEnabled()) return;
  const Camera* cam = eventCamera();
  if (cam == nullptr && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) return;
  // A group above the canvas blocks it as it blocks the graphics under it.
  bool blocked = false;
  for (const GameObject* up = ParentObject(gameObject()); up != nullptr; up = ParentObject(up))
    if (auto* group = up->GetComponent<CanvasGroup>(); group != nullptr && group->enabled() && !group->blocksRaycasts())
      blocked = true;
  Walk walk{canvas, cam, e.position, this, &out};
  const auto* own = dynamic_cast<const RectTransform*>(transform());
  const auto* parent = own != nullptr ? dynamic_cast<const RectTransform*>(own->parent()) : nullptr;
  walk.Visit(*gameObject(), blocked, false, parent != nullptr ? parent->rect() : Rect{}, true);
}

void GraphicRaycaster::RegisterComponentType() {
  ComponentType::Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::m_ignore_reversed);
}

}  // namespace engine
