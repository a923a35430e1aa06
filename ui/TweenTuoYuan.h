// Runs its object round an ellipse of half-axes w and h about where it stood at its first
// update. The factor times 57.29578 is the angle in radians, so one pass is about 9.1 turns.
//
//   auto* orbit = go->AddComponent<TweenTuoYuan>();
//   orbit->w = 8; orbit->h = 4; orbit->style = Pelkar::UI::Tweener::Style::Loop;
#pragma once

#include "engine/math/Vector3.h"
#include "ui/Tweener.h"

class TweenTuoYuan : public Pelkar::UI::Tweener {
 public:
  TweenTuoYuan() = default;

  float w = 8;
  float h = 4;

  void Start() override;
  void SetCurrentValueToStart() override;

  static void RegisterComponentType();

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  engine::Vector3 m_start = engine::Vector3::zero;
};
