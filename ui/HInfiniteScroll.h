// A horizontal pager of full-width pages served by three recycled page items, moved one page
// per swipe and snapped into place by a tween.
//
//   auto* pager = view->AddComponent<HInfiniteScroll>();   // "Viewport/Content" holds the 3 items
//   pager->Init(10, 1072, load, render);   // load(page, jumped), render(item)
//   pager->SetPageNo(4);                   // page 4 (from 1) at once, load(3, true)
//
// Page p is shown by item list[p mod 3] at x = p * pageItemWidth. It is not bound for the
// scripts; its caller hands it the page count, the width and the two functions.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/lua/FunctionRef.h"
#include "engine/ui/EventData.h"
#include "ui/TweenAnchoredPosX.h"

class HInfiniteScroll : public engine::Behaviour, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  int count = 100;
  int pageItemWidth = 1072;
  int pageNo = 0;
  bool is_next = true;
  std::vector<engine::Handle<engine::RectTransform>> list;
  std::vector<float> pos;
  engine::lua::FunctionRef loadData;
  engine::lua::FunctionRef renderFun;
  engine::Handle<engine::Transform> moveObj;
  engine::Handle<engine::RectTransform> contentRectComp;
  engine::Handle<Pelkar::UI::TweenAnchoredPosX> tweenComp;
  bool is_init = false;

  // Fewer than three page items: an error, and the pager stays inert.
  void Init(int count1, int width, engine::lua::FunctionRef fun1, engine::lua::FunctionRef fun2);
  // page from 1; outside 1..count, or before Init, nothing.
  void SetPageNo(int page);
  // The same by name from scene data, timelines and native messages ("SetPageNo" with the
  // page as text; a text that is not a whole number is ignored like a page out of range).
  void SetPageNoFromText(const std::string& text);

  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PageStep();
};
