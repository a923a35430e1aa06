// The UI marker over a 3D object.
#include "ui/UIFollow3DTarget.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"

// Replaces all three references together and places the marker at once, so it needn't wait for the
// next LateUpdate.
void UIFollow3DTarget::SetFollowInfo(engine::Camera* wCamera, engine::RectTransform* canvas,
                                     engine::GameObject* target) {
  mWCamera = wCamera;
  mCanvas = canvas;
  mTarget = target;
  UpdatePosition();
}

// A target behind the camera lands at its projected position all the same.
void UIFollow3DTarget::UpdatePosition() {
  engine::GameObject* target = mTarget.get();
  engine::Camera* camera = mWCamera.get();
  engine::RectTransform* canvas = mCanvas.get();
  // With any of the three missing, the marker stays where it last was.
  if (target == nullptr || camera == nullptr || canvas == nullptr) return;
  const engine::Vector3 v = camera->WorldToViewportPoint(target->transform()->position());
  const engine::Rect r = canvas->rect();
  const engine::Vector2 pivot = canvas->pivot();
  const float sw = r.width;
  const float sh = r.height;
  // Viewport fractions are scaled to the canvas rect and measured from its pivot. On a 1920 x 1080
  // rect with pivot (0.5, 0.5), a target at (0.75, 0.5) gives x = 1440 - 960 = 480 and y = 540 -
  // 540 = 0, before the offset. The depth in v.z is dropped.
  transform()->set_localPosition(
      engine::Vector3{v.x * sw - sw * pivot.x, v.y * sh - sh * pivot.y, 0} + offset);
}

void UIFollow3DTarget::RegisterComponentType() {
  engine::ComponentType::Register<UIFollow3DTarget>("UIFollow3DTarget")
      .Field("mTarget", &UIFollow3DTarget::mTarget)
      .Field("mWCamera", &UIFollow3DTarget::mWCamera)
      .Field("mCanvas", &UIFollow3DTarget::mCanvas)
      .Field("offset", &UIFollow3DTarget::offset);
}
