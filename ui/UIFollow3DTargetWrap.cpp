// Registration of the UI marker.
#include "ui/UIFollow3DTargetWrap.h"

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "ui/UIFollow3DTarget.h"

// Of the component's fields only `offset` is given to scripts; they set target, camera and canvas
// together through SetFollowInfo, which also updates the position.
void UIFollow3DTargetWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<UIFollow3DTarget, engine::Behaviour>("UIFollow3DTarget")
      .Func("SetFollowInfo", &UIFollow3DTarget::SetFollowInfo)
      .Func("UpdatePosition", &UIFollow3DTarget::UpdatePosition)
      .Func("LateUpdate", &UIFollow3DTarget::LateUpdate)
      .Var("offset", &UIFollow3DTarget::offset)
      .End();
}
