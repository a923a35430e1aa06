// The trees' sway.
#include "world/CityInTreeAnimation.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

// Turns the listed trees about the y axis between fromY and toY by a fixed step per Update. Start
// collects the direct children, gives each its own starting yaw and then launches the delay
// coroutine; Update does nothing until that coroutine sets m_allowRotate. Children added after
// Start are not picked up.
void CityInTreeAnimation::Start() {
  const int rate = engine::Application::targetFrameRate();
  const float fps = rate <= 0 ? 60.0f : static_cast<float>(rate);
  // The step is degrees per frame, not scaled by elapsed time: -5 to 5 over 2 s at 60 frames gives
  // 10 / 2 / 60, about 0.083. A zero duration or equal limits give no motion instead of a division
  // by zero.
  const float step = (duration <= 0 || fromY == toY) ? 0.0f : (toY - fromY) / duration / fps;
  m_deltaRotation = {0, step, 0};
  children.clear();
  engine::Transform* t = transform();
  for (int i = 0; i < t->childCount(); ++i) {
    Entry e;
    e.tree = t->GetChild(i);
    e.yaw = fromY + engine::Random::Shared().Range(0.0f, (toY - fromY) * 0.5f);
    e.tree->set_localRotation(engine::Quaternion::Euler(cameraRotation.x, e.yaw, cameraRotation.z));
    children.push_back(e);
  }
  StartCoroutine(WaitForDelay());
}

engine::Routine CityInTreeAnimation::WaitForDelay() {
  co_await engine::WaitForSeconds{delay};
  m_allowRotate = true;
}

void CityInTreeAnimation::Update() {
  if (!m_allowRotate) return;
  for (Entry& e : children) {
    if (!e.tree) continue;
    if (e.forward) {
      e.yaw += m_deltaRotation.y;
      // The direction flips only after the limit is passed, so the yaw may overshoot by up to one
      // step.
      if (e.yaw > toY) e.forward = false;
    } else {
      e.yaw -= m_deltaRotation.y;
      if (e.yaw < fromY) e.forward = true;
    }
    e.tree->set_localRotation(engine::Quaternion::Euler(cameraRotation.x, e.yaw, cameraRotation.z));
  }
}

void CityInTreeAnimation::RegisterComponentType() {
  engine::ComponentType::Register<CityInTreeAnimation>("CityInTreeAnimation")
      .Field("cameraRotation", &CityInTreeAnimation::cameraRotation)
      .Field("fromY", &CityInTreeAnimation::fromY)
      .Field("toY", &CityInTreeAnimation::toY)
      .Field("duration", &CityInTreeAnimation::duration)
      .Field("delay", &CityInTreeAnimation::delay);
}
