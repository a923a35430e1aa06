// The scroll view's drag notifications, pull calls and scripted scroll.
#include "ui/ScrollRectHandler.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "scripting/AsyncLoader.h"

namespace {

bool Alive(const engine::lua::FunctionRef& f) { return f.alive(); }

// After this frame's end: inertia and the kept rate back, the movement stopped, the position
// set. Nothing when the view is gone by then.
engine::Routine RestoreAndScroll(engine::Handle<engine::ScrollRect> scroll, float rate, float value) {
  co_await engine::EndOfFrame{};
  // Fetched only after the wait, since a raw pointer taken earlier could dangle by now.
  engine::ScrollRect* view = scroll.get();
  if (view == nullptr) co_return;
  view->set_inertia(true);
  view->set_decelerationRate(rate);
  // Inertia is on again at this point, so any speed left over has to be dropped before the
  // position is set, or the content would drift away from it.
  view->StopMovement();
  view->set_verticalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

void ScrollRectHandler::Awake() {
  UpThresholdPos = 1;
  DownThresholdPos = 0.25f;
  scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
  // Read once, while the view still has its own rate. ScrollToValue sets the view's rate to 0 and
  // relies on this copy to put it back.
  if (scrollRect) cacheDecelerationRate = scrollRect->decelerationRate();
}

// The normalised position is 1 at the top and 0 at the bottom. Dragging upwards (d.y > 0) moves
// towards the bottom and can fire DownCallback; dragging downwards can fire UpCallback. Both share
// one flag: if DownCallback fires at position 0.2, a later pull at the top in the same drag stays
// silent.
void ScrollRectHandler::OnDrag(engine::PointerEventData& e) {
  const engine::Vector2 d = e.delta;
  const float position = scrollRect ? scrollRect->verticalNormalizedPosition() : 0;
  if (d.y > 0 && Alive(DownCallback)) {
    if (position <= DownThresholdPos && flag) {
      // Cleared before the script runs, so a drag event arriving from within the call cannot fire
      // it a second time.
      flag = false;
      DownCallback.Call();
    }
  } else if (d.y < 0 && Alive(UpCallback)) {
    if (position >= UpThresholdPos && flag) {
      flag = false;
      UpCallback.Call();
    }
  }
  // Sent for every drag event, whether or not a pull call went out just before it.
  if (Alive(OnDragCallback)) OnDragCallback.Call(d);
}

void ScrollRectHandler::OnBeginDrag(engine::PointerEventData&) {
  if (Alive(BeginDragCallback)) BeginDragCallback.Call();
}

void ScrollRectHandler::OnEndDrag(engine::PointerEventData&) {
  // Allows the next drag its pull call. This is done whether or not an EndDragCallback is set, and
  // before that script runs.
  flag = true;
  if (Alive(EndDragCallback)) EndDragCallback.Call();
}

// Inertia is off for the rest of the frame, so momentum does not move the content before the
// routine sets the position. The routine is given the handle, rate and target by value and uses
// nothing of this component when it resumes.
void ScrollRectHandler::ScrollToValue(float val) {
  engine::ScrollRect* view = scrollRect.get();
  if (view == nullptr) return;
  view->set_decelerationRate(0);
  view->set_scrollSensitivity(0);
  view->set_inertia(false);
  if (AppAsyncLoader* host = AsyncLoader::Instance())
    host->StartCoroutine(RestoreAndScroll(scrollRect, cacheDecelerationRate, val));
}

void ScrollRectHandler::SetOnValueChangedCallback(engine::lua::FunctionRef func) {
  engine::ScrollRect* view = gameObject()->GetComponent<engine::ScrollRect>();
  if (view == nullptr) return;
  m_value_changed = std::move(func);
  // This removes every listener on the view, those of other components included. Repeated calls
  // therefore leave one listener, and a change reaches the script once.
  view->onValueChanged().RemoveAllListeners();
  // A handle is captured instead of this because the listener is not removed when the handler is
  // destroyed. The function is read from the member at call time, so the latest one set is used.
  engine::Handle<ScrollRectHandler> self = this;
  view->onValueChanged().AddListener([self](engine::Vector2 v) {
    if (ScrollRectHandler* h = self.get(); h != nullptr && h->m_value_changed.alive()) h->m_value_changed.Call(v);
  });
}

void ScrollRectHandler::RegisterComponentType() {
  engine::ComponentType::Register<ScrollRectHandler>("ScrollRectHandler")
      .Field("UpThresholdPos", &ScrollRectHandler::UpThresholdPos)
      .Field("DownThresholdPos", &ScrollRectHandler::DownThresholdPos);
}
