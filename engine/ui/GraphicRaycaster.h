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

#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;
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
  bool m_ignore_reversed = true;
};

}  // namespace engine
