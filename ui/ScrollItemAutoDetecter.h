// Tells a script function when its item, inside a scroll view's content, enters or leaves
// the viewport.
//
//   auto* d = item->AddComponent<ScrollItemAutoDetecter>();
//   d->OnVisibilityChanged = fn;   // fn(true) once the item shows after a scroll
//
// Only changes are reported, and only on the scroll view's value changes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/FunctionRef.h"
#include "engine/ui/ScrollRect.h"

class ScrollItemAutoDetecter : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> _rectTransorm;
  engine::Handle<engine::RectTransform> _viewportRectTransform;
  bool _visible = false;
  engine::lua::FunctionRef OnVisibilityChanged;

  void OnValueChanged();

  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnDisable() override { _visible = false; }
  void OnDestroy() override;

 private:
  engine::Handle<engine::ScrollRect> m_scroll;
  int m_listener = 0;
};
