/*
 * Looks the camera up on every read and write, so one added later is picked up; without one it
 * reads 0 and writes nothing.
 */
#include "ui/TweenFOV.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Pelkar::UI {

float TweenFOV::value() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  return camera ? camera->fieldOfView : 0.0f;
}

void TweenFOV::set_value(float v) {
  if (engine::Camera* camera = GetComponent<engine::Camera>()) camera->fieldOfView = v;
}

void TweenFOV::RegisterComponentType() { RegisterKind<TweenFOV>("Pelkar.UI.TweenFOV"); }

}  // namespace Pelkar::UI
