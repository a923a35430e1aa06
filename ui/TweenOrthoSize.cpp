#include "ui/TweenOrthoSize.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "ui/RenderLookups.h"

namespace Pelkar::UI {

float TweenOrthoSize::value() {
  const RenderLookups& r = RenderLookups::Get();
  engine::Camera* camera = GetComponent<engine::Camera>();
  return camera && r.orthographicSize ? r.orthographicSize(*camera) : 0.0f;
}

void TweenOrthoSize::set_value(float v) {
  const RenderLookups& r = RenderLookups::Get();
  if (engine::Camera* camera = GetComponent<engine::Camera>(); camera && r.set_orthographicSize) r.set_orthographicSize(*camera, v);
}

void TweenOrthoSize::RegisterComponentType() { RegisterKind<TweenOrthoSize>("Pelkar.UI.TweenOrthoSize"); }

}  // namespace Pelkar::UI
