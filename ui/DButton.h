// A button that calls its script function at most once per debounce interval and scales
// itself (or its parent) while pressed.
//
//   auto* b = go->AddComponent<DButton>();
//   b->SetListener(fn);              // fn() on a click, never twice within silentDuration
//   b->SetInteractable(false, 0.1f); // the label tinted by the disabled colour
//
// The click time is real time since start-up, unaffected by the time scale.
#pragma once

#include "engine/lua/FunctionRef.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DButton : public engine::Button {
 public:
  bool makeEffectOnParent = false;
  engine::Vector3 from{1, 1, 1};
  engine::Vector3 to{1.1f, 1.1f, 1.1f};
  engine::Handle<engine::Transform> makeEffecttransform;
  float silentDuration = 0.1f;
  double lastClickTime = 0;
  engine::Handle<engine::Text> controlText;
  engine::lua::FunctionRef onClickFunc;

  void SetListener(engine::lua::FunctionRef func);
  void SetInteractable(bool status, float silentDuration);
  void DisposeListener() { onClickFunc = {}; }
  // The debounced script call the listener makes.
  void CallLuaFunction();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

  static void RegisterComponentType();

 protected:
  void Start() override;

 private:
  // The label's colour before the disabling tint.
  engine::Color m_untinted{1, 1, 1, 1};
};
