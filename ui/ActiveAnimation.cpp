// The animation player added to animated objects.
#include "ui/ActiveAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "ui/FinishGuard.h"
#include "ui/RealTime.h"
#include "ui/UITools.h"

namespace Pelkar::UI {

namespace {

using Direction = AnimationOrTween::Direction;

// The player on go (added when missing), after the activation check when check_active:
// nullptr for an inactive object unless enableBeforePlay activates it.
ActiveAnimation* Prepare(engine::GameObject* go, AnimationOrTween::EnableCondition enableBeforePlay,
                         bool check_active) {
  if (check_active && !go->activeInHierarchy()) {
    // The caller gets nullptr and nothing has been changed: neither a player added nor an earlier
    // one altered.
    if (enableBeforePlay != AnimationOrTween::EnableCondition::EnableThenPlay) return nullptr;
    UITools::SetActive(go, true);
  }
  // An existing player is reused, so its last direction carries over and a later Toggle can
  // reverse it.
  auto* aa = go->GetComponent<ActiveAnimation>();
  if (aa == nullptr) aa = go->AddComponent<ActiveAnimation>();
  return aa;
}

}  // namespace

ActiveAnimation* ActiveAnimation::Play(engine::Animation* anim, const std::string& clipName, Direction playDirection,
                                       EnableCondition enableBeforePlay, DisableCondition disableCondition) {
  if (anim == nullptr || anim->destroyed()) return nullptr;
  // The legacy form knows no IgnoreDisabledState: it acts as DoNothing.
  ActiveAnimation* aa = Prepare(anim->gameObject(), enableBeforePlay, true);
  if (aa == nullptr) return nullptr;
  aa->mAnim = anim;
  // The condition is stored as a direction so that FinishSequence can compare it with the
  // direction played. Toggle there means that the object is not deactivated.
  aa->mDisableDirection = static_cast<Direction>(disableCondition);
  // Callbacks of an earlier run are dropped here, so callers must add theirs after Play returns.
  aa->onFinished.Clear();
  aa->Play(clipName, playDirection);
  // Applies the starting pose at once instead of leaving it to the next Update.
  anim->Sample();
  return aa;
}

ActiveAnimation* ActiveAnimation::Play(engine::Animator* animator, const std::string& clipName, Direction playDirection,
                                       EnableCondition enableBeforePlay, DisableCondition disableCondition) {
  if (animator == nullptr || animator->destroyed()) return nullptr;
  ActiveAnimation* aa =
      Prepare(animator->gameObject(), enableBeforePlay, enableBeforePlay != EnableCondition::IgnoreDisabledState);
  if (aa == nullptr) return nullptr;
  aa->mAnimator = animator;
  aa->mDisableDirection = static_cast<Direction>(disableCondition);
  aa->onFinished.Clear();
  aa->Play(clipName, playDirection);
  // A zero step makes the animator take up the newly set state without moving it forward.
  animator->Update(0);
  return aa;
}

ActiveAnimation* ActiveAnimation::Play(engine::Animation* anim, const std::string& clipName, Direction playDirection) {
  return Play(anim, clipName, playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
}

ActiveAnimation* ActiveAnimation::Play(engine::Animation* anim, Direction playDirection) {
  // The empty clip name makes the instance Play treat all states of the animation alike.
  return Play(anim, std::string(), playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
}

void ActiveAnimation::Play(const std::string& clipName, Direction playDirection) {
  Direction d = playDirection;
  // Toggle is resolved to a real direction here: the opposite of the last one, or Forward if the
  // last was not Forward.
  if (d == Direction::Toggle) d = mLastDirection == Direction::Forward ? Direction::Reverse : Direction::Forward;
  engine::Animation* anim = mAnim.get();
  if (anim == nullptr) {
    engine::Animator* animator = mAnimator.get();
    if (animator == nullptr) return;
    // The same state still running goes on in the new direction.
    if (enabled() && isPlaying() && mClip == clipName) {
      // Only the direction changes and the position is kept: a state 0.4 of the way through
      // forward runs back from 0.4 instead of jumping to 1.
      mLastDirection = d;
      return;
    }
    set_enabled(true);
    // Arms the finish callbacks for one run; FinishSequence disarms them.
    mNotify = true;
    mLastDirection = d;
    mClip = clipName;
    animator->Play(engine::Animator::StringToHash(clipName), 0, d == Direction::Forward ? 0.0f : 1.0f);
    return;
  }
  // This component advances the animation itself.
  set_enabled(true);
  anim->set_enabled(false);
  if (clipName.empty()) {
    // With no name given, the default clip is started only if nothing is playing, so a running
    // animation is merely redirected.
    if (!anim->isPlaying()) anim->Play();
  } else if (!anim->IsPlaying(clipName)) {
    anim->Play(clipName);
  }
  const float sign = static_cast<float>(static_cast<int>(d));
  for (engine::AnimationState& s : anim->states()) {
    if (!clipName.empty() && s.name != clipName) continue;
    // The number behind the direction serves as the sign. Taking the absolute value first keeps
    // repeated reversals from flipping the speed back.
    s.speed = std::fabs(s.speed) * sign;
    // A state resting at the end it is about to move toward is put at the opposite end, or it
    // would finish on its first step. One stopped midway goes on from there.
    if (d == Direction::Reverse && s.time == 0) s.time = s.length();
    else if (d == Direction::Forward && s.time == s.length()) s.time = 0;
  }
  mLastDirection = d;
  mNotify = true;
  anim->Sample();
}

float ActiveAnimation::playbackTime() const {
  const engine::Animator* animator = mAnimator.get();
  if (animator == nullptr) return 0;
  // Clamped because a step can overshoot: 1.03 becomes exactly 1 and -0.02 exactly 0, and
  // isPlaying relies on those exact values.
  return std::clamp(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1.0f);
}

bool ActiveAnimation::isPlaying() const {
  engine::Animation* anim = mAnim.get();
  if (anim == nullptr) {
    if (mAnimator.get() == nullptr) return false;
    const float t = playbackTime();
    return mLastDirection == Direction::Reverse ? t != 0 : t != 1;
  }
  for (const engine::AnimationState& s : anim->states()) {
    // Disabled states do not count; a single enabled state short of its end is enough to keep the
    // whole animation playing.
    if (!s.enabled) continue;
    if (mLastDirection == Direction::Forward && s.time < s.length()) return true;
    if (mLastDirection == Direction::Reverse && s.time > 0) return true;
    if (mLastDirection == Direction::Toggle) return true;
  }
  return false;
}

void ActiveAnimation::Reset() {
  if (engine::Animation* anim = mAnim.get()) {
    // Rewinds to where the current direction starts, so a reversed animation goes to its full
    // length. Finish moves to the other end.
    for (engine::AnimationState& s : anim->states()) s.time = mLastDirection == Direction::Reverse ? s.length() : 0;
  } else if (engine::Animator* animator = mAnimator.get()) {
    animator->Play(mClip, 0, mLastDirection == Direction::Reverse ? 1.0f : 0.0f);
  }
}

// Only moves the animation to its end. If the component is enabled, the callbacks follow from the
// next Update with a nonzero step, which finds nothing left to play.
void ActiveAnimation::Finish() {
  if (engine::Animation* anim = mAnim.get()) {
    for (engine::AnimationState& s : anim->states()) s.time = mLastDirection == Direction::Reverse ? 0 : s.length();
    anim->Sample();
  } else if (engine::Animator* animator = mAnimator.get()) {
    animator->Play(engine::Animator::StringToHash(mClip), 0, mLastDirection == Direction::Forward ? 1.0f : 0.0f);
  }
}

void ActiveAnimation::Start() {
  // The list wins over the legacy receiver.
  if (eventReceiver.get() != nullptr && onFinished.isValid()) {
    // With the receiver gone, FinishSequence runs the list alone and sends no message.
    eventReceiver = nullptr;
    callWhenFinished.clear();
  }
}

void ActiveAnimation::Update() {
  const float dt = RealTime::deltaTime();
  // A zero step must not go on: no state would move, none would count as playing, and the
  // animation would finish at once.
  if (dt == 0) return;
  if (engine::Animation* anim = mAnim.get()) {
    bool playing = false;
    for (engine::AnimationState& s : anim->states()) {
      if (!s.enabled) continue;
      const float move = s.speed * dt;
      s.time += move;
      if (move < 0) {
        if (s.time > 0) playing = true;
        else s.time = 0;
      } else if (move > 0) {
        // With length 1, time 0.95 and a step of 0.1, the time reaches 1.05, is set back to 1, and
        // the state no longer counts as playing.
        if (s.time < s.length()) playing = true;
        else s.time = s.length();
      }
    }
    // Sampled before finishing, so the final pose is in place when callbacks run or the object is
    // deactivated.
    anim->Sample();
    if (!playing) FinishSequence();
    return;
  }
  if (engine::Animator* animator = mAnimator.get()) {
    // Reverse play steps the animator by negative time, as its state carries no signed speed here.
    animator->Update(mLastDirection == Direction::Reverse ? -dt : dt);
    if (isPlaying()) return;
    animator->set_enabled(false);
    FinishSequence();
    return;
  }
  // Neither target exists any more, so the component stops updating itself.
  set_enabled(false);
}

void ActiveAnimation::FinishSequence() {
  // Disabled first: an error raised by a callback below cannot make it finish again.
  set_enabled(false);
  // A callback may destroy this component, so the handle is tested before members are touched
  // again.
  engine::Handle<ActiveAnimation> self(this);
  if (mNotify) {
    // Cleared before the callbacks, so one that starts a new run can arm it again.
    mNotify = false;
    // While current already holds a player, the callbacks are skipped, and with mNotify cleared
    // they are not made up for later.
    if (current.get() == nullptr) {
      FinishGuard<ActiveAnimation> guard(current, this);
      onFinished.Execute();
      engine::GameObject* receiver = self ? eventReceiver.get() : nullptr;
      if (receiver != nullptr && !callWhenFinished.empty()) receiver->SendMessage(callWhenFinished);
    }
  }
  // Both directions are read after the callbacks, so a run started by one of them decides with its
  // own values.
  if (self && mDisableDirection != Direction::Toggle && mLastDirection == mDisableDirection)
    UITools::SetActive(gameObject(), false);
}

void ActiveAnimation::RegisterComponentType() {
  engine::ComponentType::Register<ActiveAnimation>("Pelkar.UI.ActiveAnimation")
      .Field("onFinished", &ActiveAnimation::onFinished)
      .Field("eventReceiver", &ActiveAnimation::eventReceiver)
      .Field("callWhenFinished", &ActiveAnimation::callWhenFinished)
      .Field("mAnim", &ActiveAnimation::mAnim)
      .Field("mLastDirection", &ActiveAnimation::mLastDirection)
      .Field("mDisableDirection", &ActiveAnimation::mDisableDirection)
      .Field("mNotify", &ActiveAnimation::mNotify)
      .Field("mAnimator", &ActiveAnimation::mAnimator)
      .Field("mClip", &ActiveAnimation::mClip);
}

}  // namespace Pelkar::UI
