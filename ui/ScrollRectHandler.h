// Passes a vertical scroll view's drags and value changes to script functions, and tells the
// scripts when a drag keeps pulling at the top or in the lowest part.
//
//   auto* handler = view->AddComponent<ScrollRectHandler>();
//   handler->InitWithDarg(on_top, on_bottom);   // one pull call per drag
//   handler->ScrollToValue(0);                  // the bottom, after this frame
//
// Every function it holds is its own count: setting another gives the old one back, and so
// does its destruction.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

class ScrollRectHandler : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  engine::lua::FunctionRef UpCallback;
  engine::lua::FunctionRef DownCallback;
  engine::lua::FunctionRef BeginDragCallback;
  engine::lua::FunctionRef OnDragCallback;
  engine::lua::FunctionRef EndDragCallback;
  float UpThresholdPos = 1;
  float DownThresholdPos = 0.25f;
  engine::Handle<engine::ScrollRect> scrollRect;
  float cacheDecelerationRate = 0;
  bool flag = true;

  void Init(engine::lua::FunctionRef up) { UpCallback = std::move(up); }
  void InitWithDarg(engine::lua::FunctionRef up, engine::lua::FunctionRef down) {
    UpCallback = std::move(up);
    DownCallback = std::move(down);
  }
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void ScrollToValue(float val);
  void SetOnValueChangedCallback(engine::lua::FunctionRef func);

  static void RegisterComponentType();

 protected:
  void Awake() override;

 private:
  engine::lua::FunctionRef m_value_changed;
};
