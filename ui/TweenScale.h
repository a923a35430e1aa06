// Tweens the local scale of its object.
//
//   auto* pop = go->AddComponent<Pelkar::UI::TweenScale>();
//   pop->from = {0.5f, 0.5f, 0.5f}; pop->PlayForward();
#pragma once


#include "ui/TweenKind.h"

namespace Pelkar::UI {

class TweenScale : public TweenKind<engine::Vector3, Lerp::Open> {
 public:
  TweenScale() : TweenKind(engine::Vector3::one, engine::Vector3::one) {}
  // Has no effect.
  bool updateTable = false;

  engine::Vector3 value() override;
  void set_value(engine::Vector3 v) override;
  static void RegisterComponentType();

};

}  // namespace Pelkar::UI
