#include "ui/TweenFOV.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/RenderLookups.h"

namespace Pelkar::UI {

float TweenFOV::value() {
  const RenderLookups& r = RenderLookups::Get();
  engine::Camera* camera = GetComponent<engine::Camera>();
  return camera && r.fieldOfView ? r.fieldOfView(*camera) : 0.0f;
}

void TweenFOV::set_value(float v) {
  const RenderLookups& r = RenderLookups::Get();
  if (engine::Camera* camera = GetComponent<engine::Camera>(); camera && r.set_fieldOfView) r.set_fieldOfView(*camera, v);
}

void TweenFOV::RegisterComponentType() { RegisterKind<TweenFOV>("Pelkar.UI.TweenFOV"); }

}  // namespace Pelkar::UI
