/*
 * Blends the object's placement towards `to`, reading both transforms afresh at each update, so
 * either end may move while the tween runs.
 */
#include "ui/TweenTransform.h"

#include "engine/core/ComponentType.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

void TweenTransform::OnUpdate(float factor, bool isFinished) {
  engine::Transform* target = to.get();
  if (target == nullptr) return;
  engine::Transform* self = transform();
  // Taken once, at the first update that has a target, and not cleared by a rewind: a replay
  // without `from` starts from the same placement.
  if (!mKept) {
    mKept = true;
    mPos = self->position();
    mRot = self->rotation();
    mScale = self->localScale();
  }
  engine::Transform* start = from.get();
  const engine::Vector3 pos = start ? start->position() : mPos;
  const engine::Quaternion rot = start ? start->rotation() : mRot;
  const engine::Vector3 scale = start ? start->localScale() : mScale;
  self->set_position(LerpOpen(pos, target->position(), factor));
  self->set_localScale(LerpOpen(scale, target->localScale(), factor));
  self->set_rotation(engine::Quaternion::Slerp(rot, target->rotation(), factor));
  // Comes after the placement is written. In the frame step only a Once tween passes isFinished,
  // so a Loop or PingPong does not re-parent.
  if (parentWhenFinished && isFinished) self->SetParent(target);
}

void TweenTransform::RegisterComponentType() {
  engine::ComponentType::Register<TweenTransform>("Pelkar.UI.TweenTransform")
      .Base<Tweener>()
      .Field("from", &TweenTransform::from)
      .Field("to", &TweenTransform::to)
      .Field("parentWhenFinished", &TweenTransform::parentWhenFinished);
}

}  // namespace Pelkar::UI
