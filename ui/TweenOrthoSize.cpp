/*
 * Looks up the object's camera on each access, so one added later is used; without one, reading
 * gives 0 and writing does nothing.
 */
#include "ui/TweenOrthoSize.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Pelkar::UI {

float TweenOrthoSize::value() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  return camera ? camera->orthographicSize : 0.0f;
}

void TweenOrthoSize::set_value(float v) {
  if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->orthographicSize = v;
}

void TweenOrthoSize::RegisterComponentType() { RegisterKind<TweenOrthoSize>("Pelkar.UI.TweenOrthoSize"); }

}  // namespace Pelkar::UI
