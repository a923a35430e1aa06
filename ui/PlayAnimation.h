// Starts an ActiveAnimation from scene data: a legacy animation or an animator, a clip or
// state, a direction, and what to do with the object before and after.
//
//   scene data: {"type": "Pelkar.UI.PlayAnimation", "fields": {"clipName": "Open",
//                "disableWhenFinished": -1, "onFinished": [{"target": {"ref": 2}, "method": "Done"}]}}
//   player->PlayForward();   // plays once; a second PlayForward does nothing until PlayReverse
#pragma once

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "ui/AnimationOrTween.h"
#include "ui/EventCallbackList.h"

namespace Pelkar::UI {

class PlayAnimation : public engine::Behaviour {
 public:
  static inline engine::Handle<PlayAnimation> current;

  engine::Handle<engine::Animation> target;
  engine::Handle<engine::Animator> animator;
  std::string clipName;
  AnimationOrTween::Trigger trigger = AnimationOrTween::Trigger::OnClick;
  AnimationOrTween::Direction playDirection = AnimationOrTween::Direction::Forward;
  bool resetOnPlay = false;
  bool clearSelection = false;
  AnimationOrTween::EnableCondition ifDisabledOnPlay = AnimationOrTween::EnableCondition::DoNothing;
  AnimationOrTween::DisableCondition disableWhenFinished = AnimationOrTween::DisableCondition::DoNotDisable;
  EventCallbackList onFinished;
  bool mStarted = false;
  bool mActivated = false;
  bool dragHighlight = false;

  bool dualState() const {
    return trigger == AnimationOrTween::Trigger::OnHover || trigger == AnimationOrTween::Trigger::OnPress;
  }

  void Play(bool forward) { Play(forward, true); }
  void Play(bool forward, bool onlyIfDifferent);
  void PlayForward() { Play(true, true); }
  void PlayReverse() { Play(false, true); }
  void OnFinished();

  static void RegisterComponentType();

 protected:
  void Start() override;
};

}  // namespace Pelkar::UI
