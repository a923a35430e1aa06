// Plays one clip of a legacy animation, or one state of an animator, in a direction, advanced
// in real time; when it has run out, notifies its callback list once and may deactivate its
// object. Added on demand by the static Play.
//
//   auto* aa = Pelkar::UI::ActiveAnimation::Play(anim, "Open", Direction::Forward,
//                                                EnableCondition::EnableThenPlay,
//                                                DisableCondition::DisableAfterReverse);
//   aa->onFinished.Add(panel, "OnOpened");
//   // frames later, at the clip's end: panel's "OnOpened" runs once
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "ui/AnimationOrTween.h"
#include "ui/EventCallbackList.h"

namespace Pelkar::UI {

class ActiveAnimation : public engine::Behaviour {
 public:
  using Direction = AnimationOrTween::Direction;
  using EnableCondition = AnimationOrTween::EnableCondition;
  using DisableCondition = AnimationOrTween::DisableCondition;

  // The instance whose finish callbacks are running.
  static inline engine::Handle<ActiveAnimation> current;

  EventCallbackList onFinished;
  engine::Handle<engine::GameObject> eventReceiver;
  std::string callWhenFinished;

  // The instance that plays, or nullptr (an inactive object without EnableThenPlay).
  static ActiveAnimation* Play(engine::Animation* anim, const std::string& clipName, Direction playDirection,
                               EnableCondition enableBeforePlay, DisableCondition disableCondition);
  static ActiveAnimation* Play(engine::Animator* animator, const std::string& clipName, Direction playDirection,
                               EnableCondition enableBeforePlay, DisableCondition disableCondition);
  static ActiveAnimation* Play(engine::Animation* anim, const std::string& clipName, Direction playDirection);
  static ActiveAnimation* Play(engine::Animation* anim, Direction playDirection);

  void Play(const std::string& clipName, Direction playDirection);
  void Reset();
  void Finish();
  bool isPlaying() const;
  // The animator's current state on layer 0, normalised and clamped to 0..1.
  float playbackTime() const;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FinishSequence();

  engine::Handle<engine::Animation> mAnim;
  Direction mLastDirection = Direction::Toggle;
  Direction mDisableDirection = Direction::Toggle;
  bool mNotify = false;
  engine::Handle<engine::Animator> mAnimator;
  std::string mClip;
};

}  // namespace Pelkar::UI
