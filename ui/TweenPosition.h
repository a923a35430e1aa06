// Moves its object: the world position with worldSpace, else the local one.
//
//   auto* move = go->AddComponent<Pelkar::UI::TweenPosition>();
//   move->to = {0, 100, 0}; move->PlayForward();
#pragma once

#include "engine/core/Transform.h"
#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenPosition : public TweenKind<engine::Vector3, Lerp::Open> {
 public:
  TweenPosition() : TweenKind(engine::Vector3::zero, engine::Vector3::zero) {}
  bool worldSpace = false;

  engine::Vector3 value() override;
  void set_value(engine::Vector3 v) final {
    if (worldSpace) {
      transform()->set_position(v);
    } else {
      transform()->set_localPosition(v);
    }
  }
  static void RegisterComponentType();
 protected:
  void OnUpdate(float factor, bool) final { set_value(Interpolate(factor)); }
  // The commonest tween: a frame of many runs without a virtual call.
  void Update() final {
    StepFrame([this](float v) { set_value(Interpolate(v)); });
  }
  // Keeps mStarted: a later enable does not wait for delay again.
  void OnDisable() override {}
};

}  // namespace Pelkar::UI
