// The base of every tween: turns time into an eased factor between 0 and 1 and hands it to
// the kind, which applies it to one property. Timing, play styles, easing, playing forward,
// backward and by toggle, and the finish notifications live here.
//
//   auto* fade = go->AddComponent<Pelkar::UI::TweenAlpha>();
//   fade->from = 1; fade->to = 0; fade->duration = 0.3f;
//   fade->onFinished.AddListener([] { Close(); });
//   fade->PlayForward();              // runs on the frame player from now on
//   fade->Toggle();                   // back the other way
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/UIEvent.h"
#include "scripting/TypedCallback.h"
#include "ui/AnimationOrTween.h"
#include "ui/RealTime.h"

namespace Pelkar::UI {

class Tweener : public engine::Behaviour {
 public:
  enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
  enum class Style { Once = 0, Loop = 1, PingPong = 2 };

  // Called when a tween finishes.
  struct OnFinish {
    using Signature = void();
  };
  using TweenerFinishedEvent = engine::UIEvent<>;

  // The tween whose finish notifications are running; while set, other tweens send none.
  static inline engine::Handle<Tweener> current;

  // The fields in the order of their meaning: onFinish, onFinishedCallback, method, style,
  // animationCurve, ignoreTimeScale, canDropFrames, delay, duration, steeperCurves,
  // tweenGroup, onFinished, then the state. In memory the notifications and the curve come
  // first (the curve's flags sit at its end), so that what every frame reads sits together,
  // next to the kind's own values.
  scripting::TypedCallback<OnFinish> onFinish;
  // Held until replaced (the old count goes then) or until the tween goes.
  engine::lua::FunctionRef onFinishedCallback;
  TweenerFinishedEvent onFinished;
  int tweenGroup = 0;
  // The default maps every factor to itself.
  engine::AnimationCurve animationCurve{{0, 0, 0, 1}, {1, 1, 1, 0}};

  Method method = Method::Linear;
  Style style = Style::Once;
  bool ignoreTimeScale = true;
  bool canDropFrames = true;
  bool steeperCurves = false;
  bool mStarted = false;
  // The curve's piece the last factor fell in: a tween moves through its curve steadily.
  mutable uint16_t mCurveSegment = 0;
  float delay = 0;
  float duration = 1;
  float mStartTime = 0;
  float mDuration = 0;
  float mAmountPerDelta = 1000;
  float mFactor = 0;

  // Recomputed from duration when it changed; the sign (direction) survives.
  float amountPerDelta() {
    if (mDuration != duration) {
      mDuration = duration;
      const float magnitude = std::fabs(duration > 0 ? 1.0f / duration : 1000.0f);
      mAmountPerDelta = mAmountPerDelta < 0 ? -magnitude : magnitude;
    }
    return mAmountPerDelta;
  }
  float tweenFactor() const { return mFactor; }
  // Clamped to 0..1, not applied.
  void set_tweenFactor(float factor);
  AnimationOrTween::Direction direction() { return amountPerDelta() < 0 ? AnimationOrTween::Direction::Reverse
                                                                        : AnimationOrTween::Direction::Forward; }

  // Sets the direction, enables the tween and steps it by 0 at once (which finishes a
  // duration-0 Once tween before returning).
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Turns the direction round (forward from factor 0) and enables; no immediate step.
  void Toggle();
  void ResetToBeginning();
  // Easing and curve, then the kind's OnUpdate.
  void Sample(float factor, bool isFinished) { OnUpdate(Ease(factor), isFinished); }
  // The factor clamped, eased by method and mapped by the curve.
  float Ease(float factor) const {
    float v = std::clamp(factor, 0.0f, 1.0f);
    if (method != Method::Linear) v = EaseByMethod(v);
    // The default curve maps 0..1 to itself: nothing to evaluate.
    if (animationCurve.length() == 0 || animationCurve.isUnitIdentity()) return v;
    return animationCurve.EvaluateFrom(v, mCurveSegment);
  }
  static float BounceLogic(float v);
  void PerformUpdate(float time, float delta) {
    Step(time, delta, [this](float v) { OnUpdate(v, false); });
  }
  void SetOnFinishedCallback(engine::lua::FunctionRef fn) { onFinishedCallback = std::move(fn); }

  // The engine's slots in order: creation, first update, then the kind's.
  void Awake() override {}
  void Start() override;
  virtual void SetCurrentValueToStart() {}
  virtual void SetCurrentValueToEnd() {}
  void OnDestroy() override {}

  static void RegisterComponentType();

 protected:
  Tweener() = default;

  virtual void OnUpdate(float factor, bool isFinished) = 0;

  // The per-frame step. A kind that many objects run at once overrides it with
  // `StepFrame(apply)`, its own OnUpdate for an unfinished frame, so the frame makes no
  // virtual calls.
  void Update() override {
    StepFrame([this](float v) { OnUpdate(v, false); });
  }
  template <class Apply>
  void StepFrame(Apply&& apply) {
    float delta;
    if (canDropFrames) {
      delta = ignoreTimeScale ? RealTime::deltaTime() : engine::Time::deltaTime();
    } else {
      delta = std::clamp(RealTime::deltaTime(), kMinFrame, kMaxFrame);
    }
    Step(ignoreTimeScale ? RealTime::time() : engine::Time::time(), delta, apply);
  }
  // Time moves the factor; apply(eased value) shows an unfinished step, a finish goes
  // through Finish (and the virtual OnUpdate).
  template <class Apply>
  void Step(float time, float delta, Apply&& apply) {
    if (!mStarted) {
      mStarted = true;
      mStartTime = time + delay;
    }
    if (mStartTime > time) return;
    mFactor += amountPerDelta() * delta;
    if (style != Style::Once) {
      WrapFactor();
      apply(Ease(mFactor));
      return;
    }
    if (duration == 0 || mFactor > 1 || mFactor < 0) {
      // A zero step would leave a zero-length tween at its start: it is at its end at once.
      if (duration == 0) mFactor = mAmountPerDelta < 0 ? 0.0f : 1.0f;
      Finish();
    } else {
      apply(Ease(mFactor));
    }
  }
  // Clears mStarted, so the next start waits delay again.
  void OnDisable() override { mStarted = false; }

 private:
  static constexpr float kMinFrame = 1.0f / 45;  // 0.0222222
  static constexpr float kMaxFrame = 1.0f / 35;  // 0.0285714

  static constexpr float kHalfPi = 1.5707964f;
  static constexpr float kTwoPi = 6.2831855f;

  // Inline, so a frame step has no call for its easing.
  float EaseByMethod(float v) const;
  // Loop and PingPong: the factor back into 0..1 (a loop run backwards stays at 0).
  void WrapFactor();
  void Finish();
};

inline float Tweener::EaseByMethod(float v) const {
  switch (method) {
    case Method::EaseIn:
      v = 1 - std::sin(kHalfPi * (1 - v));
      if (steeperCurves) v *= v;
      break;
    case Method::EaseOut:
      v = std::sin(kHalfPi * v);
      if (steeperCurves) {
        v = 1 - v;
        v = 1 - v * v;
      }
      break;
    case Method::EaseInOut:
      v = v - std::sin(v * kTwoPi) / kTwoPi;
      if (steeperCurves) {
        v = v * 2 - 1;
        const float sign = v < 0 ? -1.0f : (v > 0 ? 1.0f : 0.0f);
        v = 1 - std::fabs(v);
        v = 1 - v * v;
        v = sign * v * 0.5f + 0.5f;
      }
      break;
    case Method::BounceIn:
      v = BounceLogic(v);
      break;
    case Method::BounceOut:
      v = 1 - BounceLogic(1 - v);
      break;
    default:
      break;
  }
  return v;
}

}  // namespace Pelkar::UI
