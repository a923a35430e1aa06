// The scene-data starter of animation players.
#include "ui/PlayAnimation.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "ui/ActiveAnimation.h"
#include "ui/FinishGuard.h"

namespace Pelkar::UI {

using AnimationOrTween::Direction;

void PlayAnimation::Start() {
  mStarted = true;
  // The children are searched only when neither reference is set; an Animator found here wins, and
  // the Animation search below is then never reached.
  if (target.get() == nullptr && animator.get() == nullptr) animator = GetComponentInChildren<engine::Animator>();
  // The player drives them itself.
  if (engine::Animator* a = animator.get()) {
    if (a->enabled()) a->set_enabled(false);
    return;
  }
  if (target.get() == nullptr) target = GetComponentInChildren<engine::Animation>();
  if (engine::Animation* t = target.get(); t != nullptr && t->enabled()) t->set_enabled(false);
}

void PlayAnimation::Play(bool forward, bool onlyIfDifferent) {
  engine::Animation* anim = target.get();
  engine::Animator* anim_ctl = animator.get();
  if (anim == nullptr && anim_ctl == nullptr) return;
  if (onlyIfDifferent) {
    // mActivated is compared and updated only in onlyIfDifferent calls, so a plain Play neither
    // checks nor changes it. Two such calls with the same forward start one play.
    if (mActivated == forward) return;
    mActivated = forward;
  }
  // Playing backward negates the direction's number: 1 becomes -1, while 0 stays 0 and so is the
  // same both ways.
  const Direction d = forward ? playDirection : static_cast<Direction>(-static_cast<int>(playDirection));
  // With both references set, target takes precedence over animator.
  ActiveAnimation* aa = anim != nullptr
                            ? ActiveAnimation::Play(anim, clipName, d, ifDisabledOnPlay, disableWhenFinished)
                            : ActiveAnimation::Play(anim_ctl, clipName, d, ifDisabledOnPlay, disableWhenFinished);
  // Without a player there is nothing to reset and no finish to wait for.
  if (aa == nullptr) return;
  if (resetOnPlay) aa->Reset();
  // One-shot, since each Play adds the callback again. The name must match the method registered
  // in RegisterComponentType.
  if (!onFinished.empty()) aa->onFinished.Add(this, "OnFinished", /*oneShot=*/true);
}

void PlayAnimation::OnFinished() {
  // A call arriving while current is set returns without running onFinished. The guard is declared
  // before Execute so that its scope covers the handlers.
  if (current.get() != nullptr) return;
  FinishGuard<PlayAnimation> guard(current, this);
  onFinished.Execute();
}

void PlayAnimation::RegisterComponentType() {
  engine::ComponentType::Register<PlayAnimation>("Pelkar.UI.PlayAnimation")
      .Field("target", &PlayAnimation::target)
      .Field("animator", &PlayAnimation::animator)
      .Field("clipName", &PlayAnimation::clipName)
      .Field("trigger", &PlayAnimation::trigger)
      .Field("playDirection", &PlayAnimation::playDirection)
      .Field("resetOnPlay", &PlayAnimation::resetOnPlay)
      .Field("clearSelection", &PlayAnimation::clearSelection)
      .Field("ifDisabledOnPlay", &PlayAnimation::ifDisabledOnPlay)
      .Field("disableWhenFinished", &PlayAnimation::disableWhenFinished)
      .Field("onFinished", &PlayAnimation::onFinished)
      .Field("mStarted", &PlayAnimation::mStarted)
      .Field("mActivated", &PlayAnimation::mActivated)
      .Field("dragHighlight", &PlayAnimation::dragHighlight)
      .Method("PlayForward", &PlayAnimation::PlayForward)
      .Method("PlayReverse", &PlayAnimation::PlayReverse)
      .Method("OnFinished", &PlayAnimation::OnFinished);
}

}  // namespace Pelkar::UI
