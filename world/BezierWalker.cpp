// The walker's run: progress through the speed curve onto the curve of the same object.
#include "world/BezierWalker.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "world/BezierCurve.h"

void BezierWalker::Awake() {
  // The walker needs its curve: one is added when the object has none.
  if (GetComponent<BezierCurve>() == nullptr) gameObject()->AddComponent<BezierCurve>();
}

BezierCurve* BezierWalker::curve() {
  if (mBezierCurve.get() == nullptr) mBezierCurve = GetComponent<BezierCurve>();
  return mBezierCurve.get();
}

void BezierWalker::Update() { Step(engine::Time::deltaTime()); }

void BezierWalker::ResetToBegining() {
  m_progress = 0;
  m_goingForward = true;
  set_enabled(true);
  Step(engine::Time::deltaTime());
}

void BezierWalker::Step(float dt) {
  // A run of no length is over as soon as it starts.
  const float advance = duration > 0 ? dt / duration : INFINITY;
  bool finished = false;
  if (m_goingForward) {
    m_progress += advance;
    if (m_progress > 1) {
      switch (walkMode) {
        case BeizerWalkerMode::Loop:
          // A long frame keeps its fraction; a run of no length stays at the end.
          m_progress = std::isfinite(m_progress) ? m_progress - std::floor(m_progress) : 1.0f;
          break;
        case BeizerWalkerMode::PingPong:
          m_progress = 1;
          if (duration > 0) m_goingForward = false;
          break;
        case BeizerWalkerMode::Once:
          m_progress = 1;
          finished = true;
          break;
      }
    }
  } else {
    m_progress -= advance;
    if (m_progress < 0) {
      m_progress = 0;
      m_goingForward = true;
    }
  }
  if (BezierCurve* c = curve()) {
    const float s = engine::Mathf::Clamp01(speedCurve.Evaluate(m_progress));
    engine::Transform* t = transform();
    t->set_localPosition(c->GetPoint(s));
    if (lookForward) t->set_rotation(engine::Quaternion::LookRotation(c->GetDirection(s), engine::Vector3::up));
  }
  if (finished) {
    // Disabled before the call, so a callback that restarts the walk is not undone.
    set_enabled(false);
    if (onBezierWalkerFini) onBezierWalkerFini(gameObject());
  }
}

void BezierWalker::RegisterComponentType() {
  engine::ComponentType::Register<BezierWalker>("BezierWalker")
      .Field("walkMode", &BezierWalker::walkMode)
      .Field("speedCurve", &BezierWalker::speedCurve)
      .Field("duration", &BezierWalker::duration)
      .Field("lookForward", &BezierWalker::lookForward)
      .Field("worldSpace", &BezierWalker::worldSpace)
      .Method("ResetToBegining", &BezierWalker::ResetToBegining);
}
