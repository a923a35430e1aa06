// The canvas raycast: one walk of the canvas's tree in draw order, kept while the tree stays.
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/ComponentType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TreeChanges.h"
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

// rt's rect from its parent's, as RectTransform::rect computes it.
Rect RectIn(const RectTransform& rt, const Rect& parent) {
  const Vector2 min = rt.anchorMin(), max = rt.anchorMax(), size_delta = rt.sizeDelta(), pivot = rt.pivot();
  const Vector2 size{parent.width * (max.x - min.x) + size_delta.x, parent.height * (max.y - min.y) + size_delta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace

// The walk of the canvas's tree in draw order, without a point: it numbers the graphics and
// keeps each place a point is tested against (targets and the masks above them).
struct GraphicRaycaster::Builder {
  GraphicRaycaster& self;
  const Camera* cam;
  int depth = 0;

  // What a point is tested against at rt: its local rect through its inverse matrix on
  // screen-space canvases, its rect projected through the camera otherwise.
  Shape ShapeOf(const RectTransform& rt, const Rect& r) const {
    Shape shape;
    shape.rect = r;
    if (cam == nullptr) {
      const Matrix4x4& m = rt.worldToLocalMatrix();
      shape.row0 = {m.m00(), m.m01(), m.m02(), m.m03()};
      shape.row1 = {m.m10(), m.m11(), m.m12(), m.m13()};
      shape.z = rt.position().z;
    } else {
      shape.projected = true;
      shape.on_screen = GraphicRaycaster::ScreenRect(rt, cam, shape.rect);
    }
    return shape;
  }

  void Visit(const GameObject& go, bool blocked, int clip, const Rect& parent_rect, bool root) {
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
          if (static_cast<const Behaviour*>(c)->enabled()) {
            ClipShape mask;
            mask.parent = clip;
            mask.always_out = rt == nullptr;
            if (rt != nullptr) mask.shape = ShapeOf(*rt, rect);
            clip = static_cast<int>(self.m_clips.size());
            self.m_clips.push_back(mask);
          }
          break;
        case Kind::Graphic:
          has_graphic = true;
          break;
        default:
          break;
      }
    }
    if (has_graphic) {
      bool shaped = false;   // one per object, made when its first target asks
      Shape shape;
      for (int i = 1; i < count; ++i) {
        const Component* c = go.GetComponentAtIndex(i);
        if (KindOf(*c) != Kind::Graphic) continue;
        const auto* g = static_cast<const Graphic*>(c);
        if (!g->enabled()) continue;
        const int my_depth = depth++;
        if (blocked || !g->raycastTarget() || rt == nullptr) continue;
        if (!shaped) {
          shape = ShapeOf(*rt, rect);
          shaped = true;
        }
        self.m_targets.push_back({shape, clip, my_depth, &go, rt, dynamic_cast<const Image*>(g)});
      }
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), blocked, clip, rect, false);
  }
};

bool GraphicRaycaster::ClippedOut(int clip, Vector2 point) {
  // A mask's answer is kept for the rest of the query: its graphics share it.
  if (clip < 0) return false;
  signed char& state = m_clip_state[static_cast<std::size_t>(clip)];
  if (state < 0) {
    const ClipShape& mask = m_clips[static_cast<std::size_t>(clip)];
    state = ClippedOut(mask.parent, point) || mask.always_out || !Holds(mask.shape, point) ? 1 : 0;
  }
  return state == 1;
}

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

bool GraphicRaycaster::CacheCurrent(const Camera* cam) const {
  if (m_built_at != TreeChanges::Count() || m_built_cam != cam) return false;
  if (cam == nullptr) return true;
  const Matrix4x4 view = cam->worldToCameraMatrix(), projection = cam->projectionMatrix();
  const Rect pixels = cam->pixelRect();
  return std::memcmp(&view, &m_built_view, sizeof view) == 0 &&
         std::memcmp(&projection, &m_built_projection, sizeof projection) == 0 &&
         std::memcmp(&pixels, &m_built_pixels, sizeof pixels) == 0;
}

void GraphicRaycaster::Rebuild(const Camera* cam) {
  m_clips.clear();
  m_targets.clear();
  Builder builder{*this, cam};
  const auto* own = dynamic_cast<const RectTransform*>(transform());
  const auto* parent = own != nullptr ? dynamic_cast<const RectTransform*>(own->parent()) : nullptr;
  builder.Visit(*gameObject(), false, -1, parent != nullptr ? parent->rect() : Rect{}, true);
  m_built_at = TreeChanges::Count();
  m_built_cam = cam;
  if (cam != nullptr) {
    m_built_view = cam->worldToCameraMatrix();
    m_built_projection = cam->projectionMatrix();
    m_built_pixels = cam->pixelRect();
  }
}

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) {
  const Canvas* canvas = gameObject()->GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->isActiveAndEnabled()) return;
  const Camera* cam = eventCamera();
  if (cam == nullptr && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) return;
  // A group above the canvas blocks it as it blocks the graphics under it.
  for (const GameObject* up = ParentObject(gameObject()); up != nullptr; up = ParentObject(up))
    if (auto* group = up->GetComponent<CanvasGroup>(); group != nullptr && group->enabled() && !group->blocksRaycasts())
      return;
  // The walk is kept until the tree or the camera changes; a query only tests the point.
  if (!CacheCurrent(cam)) Rebuild(cam);
  const Vector2 point = e.position;
  m_clip_state.assign(m_clips.size(), -1);
  for (const Target& target : m_targets) {
    const Shape& shape = target.shape;
    if (!Holds(shape, point) || ClippedOut(target.clip, point)) continue;
    if (target.image != nullptr && target.image->alphaHitTestMinimumThreshold() > 0) {
      Rect screen = shape.rect;
      if (!shape.projected) ScreenRect(*target.rt, nullptr, screen);
      if (!AlphaHit(*target.image, point, screen)) continue;
    }
    RaycastResult hit;
    hit.gameObject = const_cast<GameObject*>(target.go);
    hit.module = this;
    hit.depth = target.depth;
    hit.sortingLayer = canvas->sortingLayerID();
    hit.sortingOrder = canvas->sortingOrder();
    hit.overlay = cam == nullptr;
    hit.screenPosition = point;
    if (cam != nullptr) {
      const Vector3 world = target.go->transform()->position();
      hit.worldPosition = world;
      hit.distance = (world - cam->transform()->position()).magnitude();
    }
    hit.index = static_cast<int>(out.size());
    out.push_back(hit);
  }
}

void GraphicRaycaster::RegisterComponentType() {
  ComponentType::Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::m_ignore_reversed);
}

}  // namespace engine
