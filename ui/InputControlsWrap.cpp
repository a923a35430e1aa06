// The bindings of the scroll bridges and the joystick helper.
#include "ui/InputControlsWrap.h"

#include "ui/InfiniteScroll.h"
#include "ui/JoystickEventHelper.h"
#include "ui/ScrollItemAutoDetecter.h"
#include "ui/ScrollRectHandler.h"

using engine::lua::FunctionRef;

// Publishes four native classes to scripts through builder chains: three as components based on
// engine::Behaviour, and one as a library of plain functions. Each Register works on its own copy
// of the caller's builder and depends on none of the others. The quoted strings are the names
// scripts use, so changing one breaks its callers, while a renamed C++ member only needs its
// pointer updated here.
void InfiniteScrollWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<InfiniteScroll, engine::Behaviour>("InfiniteScroll")
      .Func("Init", &InfiniteScroll::Init)
      .Func("Refresh", &InfiniteScroll::Refresh)
      .Func("Jump", &InfiniteScroll::Jump)
      .Func("Fini", &InfiniteScroll::Fini)
      .Func("Update", [](InfiniteScroll& s) { s.Update(); })
      .Var("cellSize", &InfiniteScroll::cellSize)
      .Var("spacing", &InfiniteScroll::spacing)
      .Var("rowLayout", &InfiniteScroll::rowLayout)
      .End();
}

void ScrollRectHandlerWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The drag methods take a reference, so the lambdas accept a pointer and drop a null event
  // before it is dereferenced.
  engine::lua::ModuleBuilder(module)
      .Class<ScrollRectHandler, engine::Behaviour>("ScrollRectHandler")
      .Func("Init", &ScrollRectHandler::Init)
      .Func("InitWithDarg", &ScrollRectHandler::InitWithDarg)
      .Func("OnDrag", [](ScrollRectHandler& h, engine::PointerEventData* e) { if (e) h.OnDrag(*e); })
      .Func("OnEndDrag", [](ScrollRectHandler& h, engine::PointerEventData* e) { if (e) h.OnEndDrag(*e); })
      .Func("OnBeginDrag", [](ScrollRectHandler& h, engine::PointerEventData* e) { if (e) h.OnBeginDrag(*e); })
      .Func("ScrollToValue", &ScrollRectHandler::ScrollToValue)
      .Func("SetOnValueChangedCallback", &ScrollRectHandler::SetOnValueChangedCallback)
      .Var("UpCallback", &ScrollRectHandler::UpCallback)
      .Var("DownCallback", &ScrollRectHandler::DownCallback)
      .Var("EndDragCallback", &ScrollRectHandler::EndDragCallback)
      .Var("BeginDragCallback", &ScrollRectHandler::BeginDragCallback)
      .Var("OnDragCallback", &ScrollRectHandler::OnDragCallback)
      .Var("UpThresholdPos", &ScrollRectHandler::UpThresholdPos)
      .Var("DownThresholdPos", &ScrollRectHandler::DownThresholdPos)
      .End();
}

void ScrollItemAutoDetecterWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<ScrollItemAutoDetecter, engine::Behaviour>("ScrollItemAutoDetecter")
      .Var("OnVisibilityChanged", &ScrollItemAutoDetecter::OnVisibilityChanged)
      .End();
}

void JoystickEventHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // Opened as a library because the functions are static: the scene object is an ordinary first
  // argument, and scripts call with a dot, not a colon.
  m.Library("JoystickEventHelper")
      .Func("AddOnMoveStartEventCallback", &JoystickEventHelper::AddOnMoveStartEventCallback)
      .Func("DelOnMoveStartEventCallback", &JoystickEventHelper::DelOnMoveStartEventCallback)
      .Func("AddOnMoveEventCallback", &JoystickEventHelper::AddOnMoveEventCallback)
      .Func("DelOnMoveEventCallback", &JoystickEventHelper::DelOnMoveEventCallback)
      .Func("AddOnMoveEndEventCallback", &JoystickEventHelper::AddOnMoveEndEventCallback)
      .Func("DelOnMoveEndEventCallback", &JoystickEventHelper::DelOnMoveEndEventCallback)
      .End();
}
