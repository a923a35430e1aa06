// Tells a tap from a long press, and repeats the long-press call while the finger stays down.
//
//   auto* t = go->AddComponent<LongPressOrClickEventTrigger>();
//   t->SetClickFunc(tap);          // a press shorter than durationThreshold: tap()
//   t->SetLongPressFunc(hold);     // longer: hold() once, then every intervalTime; no tap
//
// Game time (scaled) measures the hold. timer is not reset by a new press: it starts at
// intervalTime and goes back to it only after a repeat call.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventData.h"

class LongPressOrClickEventTrigger : public engine::Behaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
 public:
  float durationThreshold = 1;
  float intervalTime = 1;
  bool makeEffectOnParent = false;
  engine::Vector3 from{1, 1, 1};
  engine::Vector3 to{1.1f, 1.1f, 1.1f};
  engine::Handle<engine::Transform> makeEffecttransform;
  float timer = 0;
  engine::lua::FunctionRef onClickFunc;
  engine::lua::FunctionRef onLongPressFunc;
  bool isPointerDown = false;
  bool longPressTriggered = false;
  float timePressStarted = 0;

  void SetLongPressFunc(engine::lua::FunctionRef func) { onLongPressFunc = std::move(func); }
  void SetClickFunc(engine::lua::FunctionRef func) { onClickFunc = std::move(func); }
  const engine::lua::FunctionRef& OnClickFunc() const { return onClickFunc; }
  void Reset2InitStatus();
  void DisposeListener() {
    onClickFunc = {};
    onLongPressFunc = {};
  }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { Reset2InitStatus(); }
  void Update() override;
};
