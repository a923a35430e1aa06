// Moves, turns and scales its object between two transforms' placements (world position,
// world rotation, local scale); without `from` it starts from where the object stood.
//
//   auto* fly = go->AddComponent<Pelkar::UI::TweenTransform>();
//   fly->to = slot->transform(); fly->parentWhenFinished = true; fly->PlayForward();
#pragma once

#include "engine/core/Transform.h"
#include "ui/Tweener.h"

namespace Pelkar::UI {

class TweenTransform : public Tweener {
 public:
  TweenTransform() = default;

  engine::Handle<engine::Transform> from;
  engine::Handle<engine::Transform> to;
  // Re-parents the object under `to` when the tween finishes.
  bool parentWhenFinished = false;

  static void RegisterComponentType();

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  bool mKept = false;
  engine::Vector3 mPos;
  engine::Quaternion mRot;
  engine::Vector3 mScale;
};

}  // namespace Pelkar::UI
