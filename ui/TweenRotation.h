// Turns its object's local rotation from one set of Euler angles to another: angle by angle,
// or (quaternionLerp) by spherical interpolation between the two rotations.
//
//   auto* spin = go->AddComponent<Pelkar::UI::TweenRotation>();
//   spin->to = {0, 0, 180}; spin->PlayForward();
#pragma once

#include "engine/math/Quaternion.h"
#include "ui/Tweener.h"

namespace Pelkar::UI {

class TweenRotation : public Tweener {
 public:
  TweenRotation() = default;

  engine::Vector3 from = engine::Vector3::zero;
  engine::Vector3 to = engine::Vector3::zero;
  bool quaternionLerp = false;

  engine::Quaternion value() const;
  void set_value(engine::Quaternion q);
  void SetCurrentValueToStart() override { set_value(engine::Quaternion::Euler(from)); }

  static void RegisterComponentType();

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace Pelkar::UI
