/*
 * Starts the matching tweens on a target and counts their finish callbacks down to a single event.
 * Play sets mActive to the number of tweens it starts and has Listen hook OnFinished into them;
 * OnFinished unhooks the tween found in Tweener::current and raises the event when the count
 * reaches zero. Deactivating the target takes a separate path: Update polls the handles Play left
 * in mTweens, which needs this component enabled.
 */
#include "ui/PlayTween.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/FinishGuard.h"
#include "ui/UITools.h"

namespace Pelkar::UI {

using AnimationOrTween::Direction;
using AnimationOrTween::DisableCondition;
using AnimationOrTween::EnableCondition;

void PlayTween::Awake() {
  set_enabled(false);
  engine::Log::Info("tween awake2", this);
}

void PlayTween::Start() {
  if (tweenTarget.get() == nullptr) tweenTarget = gameObject();
}

void PlayTween::OnPress() {
  if (enabled() && trigger == AnimationOrTween::Trigger::OnClick) Play(true);
}

// A tween gets our listener once: a replay of a running group must not count it twice.
void PlayTween::Listen(Tweener* tween) {
  std::erase_if(m_listening, [](const Listening& l) { return l.tween.get() == nullptr; });
  for (const Listening& l : m_listening)
    if (l.tween.get() == tween) return;
  // The lambda keeps a handle instead of a plain pointer, so a tween that finishes after the
  // player is gone calls nothing.
  const int id = tween->onFinished.AddListener([self = engine::Handle<PlayTween>(this)] {
    if (PlayTween* p = self.get()) p->OnFinished();
  });
  m_listening.push_back({engine::Handle<Tweener>(tween), id});
}

void PlayTween::Play(bool forward) {
  mActive = 0;
  engine::GameObject* go = tweenTarget.get() ? tweenTarget.get() : gameObject();
  if (!go->activeInHierarchy()) {
    if (ifDisabledOnPlay != EnableCondition::EnableThenPlay) return;
    UITools::SetActive(go, true, true);
  }
  std::vector<Tweener*> found =
      includeChildren ? go->GetComponentsInChildren<Tweener>() : go->GetComponents<Tweener>();
  // Tweens of other groups are stored here too; Update filters them out again by tweenGroup.
  mTweens.assign(found.begin(), found.end());
  if (found.empty()) {
    if (disableWhenFinished != DisableCondition::DoNotDisable) UITools::SetActive(tweenTarget.get(), false);
    return;
  }
  bool activated = false;
  for (Tweener* tw : found) {
    if (tw->tweenGroup != tweenGroup) continue;
    // The flag limits this to one attempt: under an inactive parent the target stays inactive in
    // the hierarchy however often it is activated.
    if (!activated && !go->activeInHierarchy()) {
      UITools::SetActive(go, true);
      activated = true;
    }
    ++mActive;
    if (playDirection == Direction::Toggle) {
      Listen(tw);
      tw->Toggle();
      continue;
    }
    // Reverse flips the argument: Play(true) gives d = false. Toggled tweens have already left the
    // loop body, so the reset below does not apply to them.
    const bool d = playDirection == Direction::Reverse ? !forward : forward;
    if (resetOnPlay || (resetIfDisabled && !tw->enabled())) {
      tw->Play(d);
      tw->ResetToBeginning();
    }
    Listen(tw);
    tw->Play(d);
  }
}

void PlayTween::OnFinished() {
  Tweener* tween = Tweener::current.get();
  auto it = std::find_if(m_listening.begin(), m_listening.end(),
                         [tween](const Listening& l) { return l.tween.get() == tween; });
  if (it != m_listening.end()) {
    if (tween != nullptr) tween->onFinished.RemoveListener(it->id);
    m_listening.erase(it);
  }
  // The count drops even while another finish event is running; only the event is held back then.
  // With three tweens started, the third call reaches 0.
  if (--mActive == 0 && current.get() == nullptr) {
    FinishGuard<PlayTween> guard(current, this);
    onFinished.Invoke();
  }
}

void PlayTween::Update() {
  if (disableWhenFinished == DisableCondition::DoNotDisable || mTweens.empty()) return;
  bool all_in_direction = true;
  for (const engine::Handle<Tweener>& h : mTweens) {
    Tweener* tw = h.get();
    if (tw == nullptr || tw->tweenGroup != tweenGroup) continue;
    if (tw->enabled()) return;
    // The two enums are compared as plain numbers, so their values must stay matched. A single
    // tween that ended in the other direction keeps the target active.
    if (static_cast<int>(tw->direction()) != static_cast<int>(disableWhenFinished)) all_in_direction = false;
  }
  if (all_in_direction) UITools::SetActive(tweenTarget.get(), false);
  // Emptying the list stops the polling until the next Play.
  mTweens.clear();
}

void PlayTween::RegisterComponentType() {
  engine::ComponentType::Register<PlayTween>("Pelkar.UI.PlayTween")
      .Field("tweenTarget", &PlayTween::tweenTarget)
      .Field("tweenGroup", &PlayTween::tweenGroup)
      .Field("trigger", &PlayTween::trigger)
      .Field("playDirection", &PlayTween::playDirection)
      .Field("resetOnPlay", &PlayTween::resetOnPlay)
      .Field("resetIfDisabled", &PlayTween::resetIfDisabled)
      .Field("ifDisabledOnPlay", &PlayTween::ifDisabledOnPlay)
      .Field("disableWhenFinished", &PlayTween::disableWhenFinished)
      .Field("includeChildren", &PlayTween::includeChildren)
      .Property<std::vector<engine::PersistentCall>>(
          "onFinished", [](const engine::Component& c) { return static_cast<const PlayTween&>(c).onFinished.persistentCalls(); },
          [](engine::Component& c, std::vector<engine::PersistentCall> calls) {
            static_cast<PlayTween&>(c).onFinished.SetPersistentCalls(std::move(calls));
          });
}

}  // namespace Pelkar::UI
