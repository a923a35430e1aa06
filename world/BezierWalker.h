// Moves its object along the BezierCurve on the same object: once, in a loop or back and
// forth, through a speed curve, calling back at the end of a single run.
//
//   auto* w = go->AddComponent<BezierWalker>();   // adds the BezierCurve when missing
//   w->duration = 2;
//   w->onBezierWalkerFini = [](engine::GameObject* go) { ... };
//   w->ResetToBegining();                         // from the start, one step at once
//
// A duration of 0 or less ends a run at once: Once finishes (one call back, disabled), the
// other modes stay at the end. A long frame in Loop keeps the fraction past the end.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "scripting/TypedCallback.h"

class BezierCurve;

enum class BeizerWalkerMode { Once = 0, Loop = 1, PingPong = 2 };

class BezierWalker : public engine::Behaviour {
 public:
  // Called with the walker's scene object when it reaches the end.
  struct OnBezierWalkerFini {
    using Signature = void(engine::GameObject* walker);
  };

  BeizerWalkerMode walkMode = BeizerWalkerMode::Once;
  engine::AnimationCurve speedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float duration = 1;
  bool lookForward = false;
  bool worldSpace = false;  // kept for the scripts; the movement is in local space
  scripting::TypedCallback<OnBezierWalkerFini> onBezierWalkerFini;

  void ResetToBegining();
  float progress() const { return m_progress; }

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Step(float dt);
  BezierCurve* curve();

  engine::Handle<BezierCurve> mBezierCurve;
  float m_progress = 0;
  bool m_goingForward = true;
};
