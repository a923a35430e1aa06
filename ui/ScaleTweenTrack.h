// The scale-tween timeline track: clips carrying a scale, blended by their weights into the
// bound transform's local scale.
//
//   ScaleTweenTrack::Register();   // the track kind "ScaleTweenTrack"
//   timeline data: {"name": "Pop", "kind": "ScaleTweenTrack",
//                   "clips": [{"start": 0, "duration": 1, "asset": {"scale": [2, 2, 2]}}]}
//   director->SetGenericBinding("Pop", icon->transform());
#pragma once

#include <memory>

#include "engine/anim/Playable.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class ScaleTweenBehaviour : public engine::PlayableBehaviour {
 public:
  engine::Handle<engine::Transform> transform;
  engine::Vector3 scale{1, 1, 1};
};

class ScaleTweenAsset : public engine::PlayableAsset {
 public:
  engine::Vector3 scale{1, 1, 1};
  std::unique_ptr<engine::PlayableBehaviour> CreatePlayable(engine::GameObject* owner) const override;
};

// local scale = the sum over the inputs of weight × scale; (0, 0, 0) where no clip is active.
class ScaleTweenMixerBehaviour : public engine::PlayableBehaviour {
 public:
  void ProcessFrame(engine::Playable& playable, const engine::FrameData& info, engine::Object* bound) override;
};

class ScaleTweenTrack {
 public:
  static constexpr const char* kKind = "ScaleTweenTrack";
  // Idempotent.
  static void Register();
};
