// The panel lift above the soft keyboard.
#include "ui/KeyboardEventProc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "services/GlobalData.h"
#include "services/KeyboardEventHandler.h"
#include "ui/TweenAnchoredPosY.h"

namespace {

// Moves a panel with the soft keyboard. Awake hands the handler a pair of listeners and OnDestroy
// takes the same pair back. A show message aims the panel's tween from its present y at the
// keyboard's height in canvas units and plays it; a hide message stops the tween and sets y to 0.
// Rect and tween are looked up on each message, so neither is cached.
KeyboardEventHandler::OnKeyboardWillShow ShowListener(KeyboardEventProc* proc) {
  return KeyboardEventHandler::OnKeyboardWillShow::Of<&KeyboardEventProc::OnKeyboardWillShow>(proc);
}
// Built from the same method and object each time, so the listener made in OnDestroy matches the
// one registered in Awake.
KeyboardEventHandler::OnKeyboardHide HideListener(KeyboardEventProc* proc) {
  return KeyboardEventHandler::OnKeyboardHide::Of<&KeyboardEventProc::OnKeyboardHide>(proc);
}

}  // namespace

void KeyboardEventProc::Awake() {
  // Without a handler at this moment nothing is registered, and there is no later attempt.
  if (KeyboardEventHandler* handler = KeyboardEventHandler::instance()) {
    handler->RegisterEvent(ShowListener(this), HideListener(this));
  }
}

void KeyboardEventProc::OnDestroy() {
  if (KeyboardEventHandler* handler = KeyboardEventHandler::instance()) {
    handler->UnRegisterEvent(ShowListener(this), HideListener(this));
  }
}

void KeyboardEventProc::OnKeyboardWillShow(float height, float duration) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect == nullptr) {
    engine::Log::Error("rect transform should not be null", this);
    return;
  }
  auto* tween = GetComponent<Pelkar::UI::TweenAnchoredPosY>();
  if (tween == nullptr) {
    engine::Log::Error("tween anchored y should not be null", this);
    return;
  }
  // Starting from the present y lets a lift that interrupts another go on without a jump.
  tween->from = rect->anchoredPosition().y;
  const GlobalData& data = GlobalData::Instance();
  float target = height;
  // A scale of 0 or less leaves the height unscaled instead of dividing by it.
  if (data.scaleFactor > 0) target = height / data.scaleFactor;
  engine::Log::Error("keyboard wrap 1 " + KeyboardEventHandler::NumberText(target), this);
  // With 540 at scale 1.5 and blackSide 400, 360 - 400 is clamped to 0, so the target never lies
  // below the resting position.
  target = std::max(target - data.blackSide, 0.0f);
  engine::Log::Error("keyboard wrap 2 " + KeyboardEventHandler::NumberText(target), this);
  tween->to = target;
  tween->duration = duration;
  // From the start and forwards every time, so a second lift animates as the first did.
  tween->mAmountPerDelta = std::fabs(tween->amountPerDelta());
  tween->ResetToBeginning();
  tween->PlayForward();
}

void KeyboardEventProc::OnKeyboardHide() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (rect == nullptr) {
    engine::Log::Error("rect transform should not be null", this);
    return;
  }
  if (auto* tween = GetComponent<Pelkar::UI::TweenAnchoredPosY>()) {
    // Disabling the tween snaps it to its end: aim that end at where the panel is, so the
    // stop leaves it in place.
    tween->to = rect->anchoredPosition().y;
    // A positive step makes `to` the end that the stop snaps to.
    tween->mAmountPerDelta = std::fabs(tween->amountPerDelta());
    tween->set_enabled(false);
  }
  // Must follow the stop, whose snap writes the old y again.
  rect->set_anchoredPosition({rect->anchoredPosition().x, 0});
}

void KeyboardEventProc::RegisterComponentType() {
  engine::ComponentType::Register<KeyboardEventProc>("KeyboardEventProc");
}
