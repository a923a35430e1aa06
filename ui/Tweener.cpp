/*
 * Holds the parts of the tween clock that lie outside the plain frame step: wrapping, finishing,
 * starting, turning round and rewinding. Step in the header moves mFactor by mAmountPerDelta,
 * whose sign is the direction, then calls WrapFactor for Loop and PingPong, or Finish when a Once
 * tween leaves 0..1. Play runs that step with a zero delta; ResetToBeginning samples directly and
 * enables nothing.
 */
#include "ui/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "ui/FinishGuard.h"
#include "ui/RealTime.h"

namespace Pelkar::UI {

void Tweener::set_tweenFactor(float factor) { mFactor = std::clamp(factor, 0.0f, 1.0f); }

void Tweener::Start() { SetCurrentValueToStart(); }

void Tweener::WrapFactor() {
  if (style == Style::Loop) {
    // Keeps the part past the end, so no time is lost: 1.25 becomes 0.25. Exactly 1 stays 1.
    if (mFactor > 1) mFactor -= std::floor(mFactor);
  } else if (style == Style::PingPong) {
    if (mFactor > 1) {
      // Folds the overshoot back, 1.25 to 0.75, and the flipped sign makes the next step go down.
      // Below 0 it mirrors: -0.25 becomes 0.25.
      mFactor = 1 - (mFactor - std::floor(mFactor));
      mAmountPerDelta = -mAmountPerDelta;
    } else if (mFactor < 0) {
      mFactor = -mFactor;
      mFactor -= std::floor(mFactor);
      mAmountPerDelta = -mAmountPerDelta;
    }
  }
  // A loop run backwards stays at its start, enabled and silent.
  if (mFactor < 0) mFactor = 0;
}

void Tweener::Finish() {
  // Puts the factor exactly on an end, which the comparisons with 1 and 0 below rely on.
  mFactor = std::clamp(mFactor, 0.0f, 1.0f);
  Sample(mFactor, true);
  // Disabled on every way out, a notification's error included, so a finished Once tween
  // does not finish again each frame; a notification that turned it round keeps it running.
  struct DisableAfter {
    Tweener* self;
    engine::Handle<Tweener> alive;
    ~DisableAfter() {
      // A notification may have destroyed the tween, so the handle is asked before self is
      // touched.
      if (alive.get() == nullptr) return;
      if (self->duration == 0 || (self->mFactor == 1 && self->mAmountPerDelta > 0) ||
          (self->mFactor == 0 && self->mAmountPerDelta < 0))
        self->set_enabled(false);
    }
  } disable_after{this, engine::Handle<Tweener>(this)};

  if (current.get() != nullptr) return;
  FinishGuard<Tweener> guard(current, this);
  if (onFinishedCallback.alive()) onFinishedCallback.Call();
  if (onFinish) onFinish();
  onFinished.Invoke();
}

void Tweener::Play(bool forward) {
  // Asks the method, not the field, so a changed duration counts: 0.5 gives 2 per second.
  const float amount = std::fabs(amountPerDelta());
  mAmountPerDelta = forward ? amount : -amount;
  // Enabled before the step, since a zero-length Once tween finishes inside it and must end up
  // disabled.
  set_enabled(true);
  PerformUpdate(ignoreTimeScale ? RealTime::time() : engine::Time::time(), 0);
}

void Tweener::Toggle() {
  if (mFactor > 0) {
    mAmountPerDelta = -amountPerDelta();
  } else {
    mAmountPerDelta = std::fabs(amountPerDelta());
  }
  set_enabled(true);
}

void Tweener::ResetToBeginning() {
  mStarted = false;
  // The beginning depends on the direction: a tween set to run in reverse rewinds to 1.
  mFactor = amountPerDelta() < 0 ? 1.0f : 0.0f;
  Sample(mFactor, false);
}

float Tweener::BounceLogic(float v) {
  if (v < 0.363636f) return 7.5625f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.90909f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

void Tweener::RegisterComponentType() {
  engine::ComponentType::Register<Tweener>("Pelkar.UI.Tweener")
      .Field("method", &Tweener::method)
      .Field("style", &Tweener::style)
      .Field("animationCurve", &Tweener::animationCurve)
      .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
      .Field("canDropFrames", &Tweener::canDropFrames)
      .Field("delay", &Tweener::delay)
      .Field("duration", &Tweener::duration)
      .Field("steeperCurves", &Tweener::steeperCurves)
      .Field("tweenGroup", &Tweener::tweenGroup)
      .Property<std::vector<engine::PersistentCall>>(
          "onFinished", [](const engine::Component& c) { return static_cast<const Tweener&>(c).onFinished.persistentCalls(); },
          [](engine::Component& c, std::vector<engine::PersistentCall> calls) {
            static_cast<Tweener&>(c).onFinished.SetPersistentCalls(std::move(calls));
          })
      .Method("PlayForward", &Tweener::PlayForward)
      .Method("PlayReverse", &Tweener::PlayReverse)
      .Method("Toggle", &Tweener::Toggle)
      .Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

}  // namespace Pelkar::UI
