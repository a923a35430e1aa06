// Taps, long presses and their repeats.
#include "ui/LongPressOrClickEventTrigger.h"

#include "engine/core/ComponentType.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

// Turns pointer presses into script calls. Holding longer than durationThreshold calls
// onLongPressFunc once from Update, then again each time the intervalTime countdown runs out; a
// release calls onClickFunc only if no long press fired. The target transform, picked here once,
// takes the scale `to` while pressed and `from` otherwise.
void LongPressOrClickEventTrigger::Start() {
  timer = intervalTime;
  makeEffecttransform = makeEffectOnParent ? transform()->parent() : transform();
}

void LongPressOrClickEventTrigger::OnEnable() {
  // Null until Start has picked the target, so an earlier enable leaves the scale alone.
  if (makeEffecttransform) makeEffecttransform->set_localScale(from);
}

void LongPressOrClickEventTrigger::Reset2InitStatus() {
  isPointerDown = false;
  longPressTriggered = false;
  timePressStarted = 0;
}

void LongPressOrClickEventTrigger::OnPointerDown(engine::PointerEventData&) {
  if (makeEffecttransform) makeEffecttransform->set_localScale(to);
  timePressStarted = engine::Time::time();
  isPointerDown = true;
}

void LongPressOrClickEventTrigger::Update() {
  if (isPointerDown && engine::Time::time() - timePressStarted > durationThreshold && !longPressTriggered) {
    longPressTriggered = true;
    // Called through a copy, so a handler that replaces the field does not release the function
    // still running.
    if (onLongPressFunc.alive()) engine::lua::FunctionRef(onLongPressFunc).Call();
    return;
  }
  if (longPressTriggered) {
    timer -= engine::Time::deltaTime();
    if (onLongPressFunc.alive() && timer <= 0) {
      // Restarts in full and drops the overshoot: an interval of 0.1 at 0.04 s a frame repeats
      // every third frame.
      timer = intervalTime;
      engine::lua::FunctionRef(onLongPressFunc).Call();
    }
  }
}

void LongPressOrClickEventTrigger::OnPointerUp(engine::PointerEventData&) {
  if (makeEffecttransform) makeEffecttransform->set_localScale(from);
  // Read before the reset, which clears the flag.
  const bool tap = !longPressTriggered;
  Reset2InitStatus();
  if (tap && onClickFunc.alive()) engine::lua::FunctionRef(onClickFunc).Call();
}

void LongPressOrClickEventTrigger::RegisterComponentType() {
  engine::ComponentType::Register<LongPressOrClickEventTrigger>("LongPressOrClickEventTrigger")
      .Field("durationThreshold", &LongPressOrClickEventTrigger::durationThreshold)
      .Field("intervalTime", &LongPressOrClickEventTrigger::intervalTime)
      .Field("makeEffectOnParent", &LongPressOrClickEventTrigger::makeEffectOnParent)
      .Field("from", &LongPressOrClickEventTrigger::from)
      .Field("to", &LongPressOrClickEventTrigger::to);
}
