// Clips the maskable graphics under its object to its rect (intersected with the rect masks
// above it); graphics wholly outside are not drawn at all.
//
//   panel->AddComponent<engine::RectMask2D>();   // the scroll view's viewport
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

class RectMask2D : public Behaviour {
 public:
  // The rect's bounds in canvas space (screen pixels for screen-space canvases).
  Rect canvasRect() const;
};

}  // namespace engine
