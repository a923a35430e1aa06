// Plays every tween of one group on a target object and reports once when the last of them
// has finished, optionally deactivating the target. Disabled from creation: Play works
// either way; the press trigger and the deactivation check only once something enables it.
//
//   auto* player = button->AddComponent<Pelkar::UI::PlayTween>();
//   player->tweenTarget = panel;
//   player->disableWhenFinished = AnimationOrTween::DisableCondition::DisableAfterReverse;
//   player->onFinished.AddListener([] { ... });
//   player->Play(true);
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIEvent.h"
#include "ui/AnimationOrTween.h"
#include "ui/Tweener.h"

namespace Pelkar::UI {

class PlayTween : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  using PlayFinishedEvent = engine::UIEvent<>;

  // The player whose finish event is running.
  static inline engine::Handle<PlayTween> current;

  engine::Handle<engine::GameObject> tweenTarget;
  int tweenGroup = 0;
  AnimationOrTween::Trigger trigger = AnimationOrTween::Trigger::OnClick;
  AnimationOrTween::Direction playDirection = AnimationOrTween::Direction::Forward;
  bool resetOnPlay = false;
  bool resetIfDisabled = false;
  AnimationOrTween::EnableCondition ifDisabledOnPlay = AnimationOrTween::EnableCondition::DoNothing;
  AnimationOrTween::DisableCondition disableWhenFinished = AnimationOrTween::DisableCondition::DoNotDisable;
  bool includeChildren = false;
  PlayFinishedEvent onFinished;
  std::vector<engine::Handle<Tweener>> mTweens;
  int mActive = 0;

  void Play(bool forward);
  // A pointer press on the object (the input layer calls it).
  void OnPress();
  void OnPointerClick(engine::PointerEventData&) override { OnPress(); }
  // Listens on each group tween's onFinished while it plays.
  void OnFinished();

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // One listener per tween: its id in that tween's onFinished (0 when not listening).
  struct Listening {
    engine::Handle<Tweener> tween;
    int id;
  };
  void Listen(Tweener* tween);
  std::vector<Listening> m_listening;
};

}  // namespace Pelkar::UI
