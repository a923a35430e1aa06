// Finds the graphics of its canvas under a screen point.
//
//   canvas_go->AddComponent<engine::GraphicRaycaster>();
//   engine::EventSystem::current()->RaycastAll(data, hits);   // the canvas's graphics join
//
// A graphic is hit when it is enabled on an active object, a raycast target, its rect on
// screen holds the point, every rect mask and mask above it (inside the canvas) holds the
// point too, no enabled canvas group above it blocks raycasts, and (for an image with an
// alpha hit threshold above 0) its sprite's pixel there has at least that alpha. Overlay
// canvases (and camera canvases without a camera) work in screen pixels; camera and world
// canvases go through their camera (a world canvas without one uses the main camera).
// Graphics of a nested enabled canvas belong to that canvas's own raycaster.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class RectTransform;

class GraphicRaycaster : public BaseRaycaster {
 public:
  GraphicRaycaster() = default;

  bool ignoreReversedGraphics() const { return m_ignore_reversed; }
  void set_ignoreReversedGraphics(bool value) { m_ignore_reversed = value; }

  void Raycast(const PointerEventData& e, std::vector<RaycastResult>& out) override;
  Camera* eventCamera() const override;

  // The screen rectangle (pixels from the bottom left) of rt seen through cam (none: the
  // world is the screen); false when it lies behind the camera.
  static bool ScreenRect(const RectTransform& rt, const Camera* cam, Rect& out);

  static void RegisterComponentType();

 private:
  struct Builder;
  // Where a point is tested: a rect in its object's local space with the two rows of the
  // inverse matrix that bring a screen point there (screen-space canvases), or the rect
  // projected on screen through the camera.
  struct Shape {
    Rect rect;
    Vector4 row0, row1;
    float z = 0;
    bool projected = false;
    bool on_screen = true;
  };
  // An enabled rect mask or mask; the first one above it is parent (-1: none).
  struct ClipShape {
    int parent = -1;
    bool always_out = false;   // on an object without a rect
    Shape shape;
  };
  // A graphic a point may hit: an enabled raycast target on a rect, not under a blocking group.
  struct Target {
    Shape shape;
    int clip;
    int depth;
    const GameObject* go;
    const RectTransform* rt;
    const Image* image;
  };

  static bool Holds(const Shape& shape, Vector2 point) {
    if (shape.projected) return shape.on_screen && shape.rect.Contains(point);
    // RectTransform::InverseTransformPoint at the rect's own depth, term by term.
    const float x = shape.row0.x * point.x + shape.row0.y * point.y + shape.row0.z * shape.z + shape.row0.w;
    const float y = shape.row1.x * point.x + shape.row1.y * point.y + shape.row1.z * shape.z + shape.row1.w;
    return shape.rect.Contains(Vector2{x, y});
  }
  bool ClippedOut(int clip, Vector2 point);
  bool CacheCurrent(const Camera* cam) const;
  void Rebuild(const Camera* cam);

  bool m_ignore_reversed = true;
  // The walk, kept while the tree's change count and the camera's view stay as they were.
  std::vector<ClipShape> m_clips;
  std::vector<Target> m_targets;
  std::vector<signed char> m_clip_state;   // per query: -1 not asked, 0 in, 1 out
  std::uint64_t m_built_at = 0;
  const Camera* m_built_cam = nullptr;
  Matrix4x4 m_built_view, m_built_projection;
  Rect m_built_pixels;
};

}  // namespace engine
