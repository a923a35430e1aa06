/*
 * Animates the live panel itself by blending its transform and its group's alpha. A kind's
 * constructor records the resting pose, so it must run while the panel is at rest and with a
 * non-null transform. Update then passes a step to the kind's UpdateValues, where 0 is the
 * displaced pose and 1 the resting one, and at the end ResetValues restores the recorded pose
 * before the callback runs.
 */
#include "ui/TransitionTransform.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace Pelkar {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// -- The base -----------------------------------------------------------------------------------

TransitionTransform::TransitionTransform(engine::Transform* rootTrans, engine::CanvasGroup* group, float duration,
                                         EndCallback endCallback)
    : TransitionBase(duration, std::move(endCallback)), transform(rootTrans), canvasGroup(group) {}

// Ignored while a play is running. Nothing moves until the next Update.
void TransitionTransform::Play(bool forward) {
  if (isPlaying) return;
  now = forward ? stepStart : stepEnd;
  target = forward ? stepEnd : stepStart;
  isPlaying = true;
  elapseTime = 0;
}

void TransitionTransform::Update(float deltaTime) {
  if (!isPlaying) return;
  elapseTime += deltaTime;
  if (elapseTime < duration) {
    UpdateValues(Mathf::Lerp(now, target, elapseTime / duration));
    return;
  }
  // Both directions finish in the resting pose at full alpha. The flag is cleared first and the
  // callback comes last, so the callback sees the restored panel and may call Play again.
  isPlaying = false;
  ResetValues();
  if (endCallback) endCallback();
}

// Only lets go of the panel, which belongs to others. A running play goes on to its callback
// without touching it.
void TransitionTransform::ReleaseSource() {
  transform = nullptr;
  canvasGroup = nullptr;
}

void TransitionTransform::UpdateValues(float step) {
  // Squared, so the fade lags behind the movement: step 0.5 gives alpha 0.25.
  if (engine::CanvasGroup* group = canvasGroup.get()) group->set_alpha(step * step);
}

void TransitionTransform::ResetValues() {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->set_alpha(1);
}

// -- The kinds ----------------------------------------------------------------------------------

TransitionSlideIn::TransitionSlideIn(engine::Transform* rootTrans, engine::CanvasGroup* group, TransDirection direction,
                                     float duration, EndCallback endCallback)
    : TransitionTransform(rootTrans, group, duration, std::move(endCallback)) {
  originPos = rootTrans->localPosition();
  // The axis not slid along starts at 0, not at the panel's own offset: from the left to a resting
  // (100, 40), step 0.5 is at (-590, 20).
  otherPos = {0, 0, originPos.z};
  switch (direction) {
    case TransDirection::Left: otherPos.x = -1280; break;
    case TransDirection::Right: otherPos.x = 1280; break;
    case TransDirection::Top: otherPos.y = 720; break;
    case TransDirection::Bottom: otherPos.y = -720; break;
  }
}

void TransitionSlideIn::UpdateValues(float step) {
  // The base call does the fade; an override without it would only move the panel.
  TransitionTransform::UpdateValues(step);
  if (engine::Transform* t = transform.get()) t->set_localPosition(Vector3::Lerp(otherPos, originPos, step));
}

void TransitionSlideIn::ResetValues() {
  TransitionTransform::ResetValues();
  if (engine::Transform* t = transform.get()) t->set_localPosition(originPos);
}

TransitionFlip::TransitionFlip(engine::Transform* rootTrans, engine::CanvasGroup* group, TransDirection direction,
                               float duration, EndCallback endCallback)
    : TransitionTransform(rootTrans, group, duration, std::move(endCallback)) {
  originRot = rootTrans->localRotation();
  Vector3 euler;
  switch (direction) {
    case TransDirection::Left: euler = {0, 90, 0}; break;
    case TransDirection::Right: euler = {0, -90, 0}; break;
    case TransDirection::Top: euler = {90, 0, 0}; break;
    case TransDirection::Bottom: euler = {-90, 0, 0}; break;
  }
  // Replaces the resting rotation instead of adding to it: a quarter turn, which puts the panel
  // edge-on to its parent's plane.
  otherRot = Quaternion::Euler(euler);
}

void TransitionFlip::UpdateValues(float step) {
  TransitionTransform::UpdateValues(step);
  if (engine::Transform* t = transform.get()) t->set_localRotation(Quaternion::Lerp(otherRot, originRot, step));
}

void TransitionFlip::ResetValues() {
  TransitionTransform::ResetValues();
  if (engine::Transform* t = transform.get()) t->set_localRotation(originRot);
}

TransitionScale::TransitionScale(engine::Transform* rootTrans, engine::CanvasGroup* group, float duration,
                                 EndCallback endCallback)
    : TransitionTransform(rootTrans, group, duration, std::move(endCallback)) {
  // The scale that step 1 and ResetValues return to; step 0 is otherScale.
  originScale = rootTrans->localScale();
}

void TransitionScale::UpdateValues(float step) {
  TransitionTransform::UpdateValues(step);
  if (engine::Transform* t = transform.get()) t->set_localScale(Vector3::Lerp(otherScale, originScale, step));
}

void TransitionScale::ResetValues() {
  TransitionTransform::ResetValues();
  if (engine::Transform* t = transform.get()) t->set_localScale(originScale);
}

}  // namespace Pelkar
