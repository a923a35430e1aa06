/*
 * Turns the factor into an angle and sets the local position to m_start plus an offset of w along
 * x and h along y.
 */
#include "ui/TweenTuoYuan.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

void TweenTuoYuan::Start() {
  Tweener::Start();
  m_start = transform()->localPosition();
}

void TweenTuoYuan::SetCurrentValueToStart() { transform()->set_localPosition(m_start); }

void TweenTuoYuan::OnUpdate(float factor, bool) {
  // Degrees per radian, taken as radians: the scripts' orbits are tuned to it.
  const float a = factor * 57.29578f;
  // With w 8 and h 4, factor 0 gives the offset (8, 0, 0) and factor 1 about (5.87, 2.72, 0).
  transform()->set_localPosition(m_start + engine::Vector3{w * std::cos(a), h * std::sin(a), 0});
}

void TweenTuoYuan::RegisterComponentType() {
  engine::ComponentType::Register<TweenTuoYuan>("TweenTuoYuan")
      .Base<Pelkar::UI::Tweener>()
      .Field("w", &TweenTuoYuan::w)
      .Field("h", &TweenTuoYuan::h);
}
