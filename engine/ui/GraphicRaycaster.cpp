// The canvas raycast: one walk of the canvas's tree in draw order.
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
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

struct Walk {
  const Canvas* canvas;
  const Camera* cam;
  Vector2 point;
  BaseRaycaster* module;
  std::vector<RaycastResult>* out;
  int depth = 0;

  void Visit(const GameObject& go, bool blocked, bool masked_out) {
    if (!go.activeInHierarchy()) return;
    if (auto* group = go.GetComponent<CanvasGroup>(); group != nullptr && group->enabled() && !group->blocksRaycasts())
      blocked = true;
    const auto* rt = dynamic_cast<const RectTransform*>(go.transform());
    Rect screen;
    const bool on_screen = rt != nullptr && GraphicRaycaster::ScreenRect(*rt, cam, screen);
    if (!masked_out) {
      const auto* rect_mask = go.GetComponent<RectMask2D>();
      const auto* mask = go.GetComponent<Mask>();
      if ((rect_mask != nullptr && rect_mask->enabled()) || (mask != nullptr && mask->enabled()))
        masked_out = !on_screen || !screen.Contains(point);
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      const int my_depth = depth++;
      if (blocked || masked_out || !g->raycastTarget() || !on_screen || !screen.Contains(point)) continue;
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
    const Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
      const GameObject& child = *t->GetChild(i)->gameObject();
      if (auto* nested = child.GetComponent<Canvas>(); nested != nullptr && nested->enabled()) continue;
      Visit(child, blocked, masked_out);
    }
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
  walk.Visit(*gameObject(), blocked, false);
}

void GraphicRaycaster::RegisterComponentType() {
  ComponentType::Register<GraphicRaycaster>("GraphicRaycaster")
      .Field("ignoreReversedGraphics", &GraphicRaycaster::m_ignore_reversed);
}

}  // namespace engine
