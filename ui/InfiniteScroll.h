// A one-axis recycling list on a scroll view: a few line items move from end to end as the
// list scrolls, and a script function fills each item when it takes a new line.
//
//   auto* list = view->AddComponent<InfiniteScroll>();   // the view's content holds the template
//   list->Init(0, 500, fill);     // 500 lines from line 0; fill(item, line) runs next frame
//   // scrolling one line down: the first item moves to the tail, fill(item, 7) once
//   list->Refresh(20);            // 20 lines now; every item filled again next frame
//   list->Jump(300, 500);         // line 300 at the top
//
// Items carry their line in their position: line n sits at y = -(n * P) in a row list and at
// x = n * P in a column list, P being cellSize + spacing. Installing the list's listener
// removes every other listener of the scroll view's value-changed event (scene-data ones
// too), so the ScrollItemAutoDetecters on that view go quiet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/FunctionRef.h"
#include "engine/lua/KeptObjects.h"
#include "engine/ui/ScrollRect.h"

class InfiniteScroll : public engine::Behaviour {
 public:
  float cellSize = 100;
  float spacing = 10;
  bool rowLayout = true;

  engine::Handle<engine::ScrollRect> _scrollRect;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::RectTransform> _selfRectTransform;
  engine::lua::FunctionRef _lineSetCbFunc;
  int _lastLineIdx = 0;
  int _maxLineIdx = -1;
  int _pageNumInScreen = 0;
  float _pageNumInView = 0;
  bool needUpdate = false;

  void Init(int initLineIdx, int maxLineNum, engine::lua::FunctionRef lineSetCbFunc);
  void Refresh(int maxLineNum);
  void Jump(int jumpLineIdx, int maxLineNum);
  void Fini();
  void Update() override;
  // The value-changed listener (v: the scroll view's normalised position).
  void OnValueChanged(engine::Vector2 v);

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float Pitch() const { return cellSize + spacing; }
  float AxisOf(engine::Vector2 v) const { return rowLayout ? v.y : v.x; }
  int LineOf(const engine::RectTransform& item) const;
  engine::RectTransform* Item(int index) const;
  static engine::RectTransform* Item(const engine::RectTransform& content, int index);
  void SizePool();
  void SetContentLength();
  void LayoutReset(int targetLineIdx);
  void LineStep(int s);
  void MoveToTail(engine::RectTransform& content);
  void MoveToHead(engine::RectTransform& content);
  void Fill(engine::RectTransform& item, int line);

  int m_listener = 0;
  // The items' script objects, kept so that a recycled item is pushed with one registry read.
  engine::lua::KeptObjects m_objects;
};
