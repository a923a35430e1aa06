// The pager's swipes, page steps and snaps.
#include "ui/HInfiniteScroll.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Turns swipes into steps of one page and moves the content to match. Awake finds the content and
// its tween, which Init needs before it can lay out the items. OnDrag only records a direction;
// OnEndDrag then steps, calls the scripts and starts the tween, while SetPageNo repeats the same
// step until it arrives. pageNo counts from 0, the argument of SetPageNo from 1.
void HInfiniteScroll::Awake() {
  moveObj = transform()->Find("Viewport/Content");
  if (engine::Transform* content = moveObj.get()) {
    contentRectComp = dynamic_cast<engine::RectTransform*>(content);
    tweenComp = content->gameObject()->GetComponent<Pelkar::UI::TweenAnchoredPosX>();
  }
}

void HInfiniteScroll::OnDestroy() {
  list.clear();
  pos.clear();
  loadData = {};
  renderFun = {};
}

void HInfiniteScroll::Init(int count1, int width, engine::lua::FunctionRef fun1, engine::lua::FunctionRef fun2) {
  engine::RectTransform* content = contentRectComp.get();
  int items = 0;
  if (content != nullptr)
    for (int i = 0; i < content->childCount(); ++i) items += dynamic_cast<engine::RectTransform*>(content->GetChild(i)) != nullptr;
  // Missing content leaves items at 0, so this check also protects the uses of content further
  // down.
  if (items < 3 || count1 < 1) {
    engine::Log::Error("HInfiniteScroll needs at least 3 page items and 1 page (has " + std::to_string(items) +
                           " items, " + std::to_string(count1) + " pages)",
                       this);
    return;
  }
  count = count1;
  pageItemWidth = width;
  pos.clear();
  for (int i = 0; i < count; ++i) pos.push_back(static_cast<float>(width) * static_cast<float>(i));
  content->set_sizeDelta({static_cast<float>(width) * static_cast<float>(count), 465});
  list.clear();
  for (int i = 0; i < content->childCount(); ++i) {
    auto* item = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    if (item == nullptr) continue;
    list.push_back(item);
    item->set_anchoredPosition({static_cast<float>(i * width), 0});
  }
  loadData = fun1.alive() ? std::move(fun1) : engine::lua::FunctionRef{};
  renderFun = fun2.alive() ? std::move(fun2) : engine::lua::FunctionRef{};
  is_init = true;
}

void HInfiniteScroll::OnDrag(engine::PointerEventData& e) {
  const engine::Vector2 d = e.delta.normalized();
  // The delta is normalized, so direction counts and not distance: (-0.6, 0.8) selects the next
  // page, while (0.6, 0.8) keeps the earlier choice.
  if (d.x < -0.3f)
    is_next = true;
  else if (d.x > 0.7f)
    is_next = false;
}

// Moves pageNo by one within 0..count - 1 and places the item for the page beyond it. Going
// forward from page 3 gives page 4 and neighbour 5, so item 5 % 3 = 2 goes to 5 * 1072 = 5360.
void HInfiniteScroll::PageStep() {
  int neighbour = 0;
  if (is_next) {
    pageNo = std::min(pageNo + 1, count - 1);
    neighbour = pageNo + 1;
  } else {
    pageNo = std::max(pageNo - 1, 0);
    neighbour = std::max(pageNo - 1, 0);
  }
  if (engine::RectTransform* item = list[neighbour % 3].get())
    item->set_anchoredPosition({static_cast<float>(neighbour * pageItemWidth), 0});
}

void HInfiniteScroll::OnEndDrag(engine::PointerEventData&) {
  if (!is_init) return;
  // A forward swipe on the last page ends here, with no script call and no tween.
  if (pageNo + 1 >= count && is_next) return;
  PageStep();
  // The call goes through a copy, which keeps the function held if the script clears or replaces
  // renderFun meanwhile.
  if (renderFun.alive()) engine::lua::FunctionRef(renderFun).Call(list[pageNo % 3].get());
  // Swipes ask for data only on arriving at pages 1, 4, 7 and so on; false marks a swipe, not a
  // jump.
  if (pageNo % 3 == 1 && loadData.alive()) engine::lua::FunctionRef(loadData).Call(pageNo, false);
  if (Pelkar::UI::TweenAnchoredPosX* tween = tweenComp.get(); tween != nullptr && contentRectComp) {
    tween->set_enabled(true);
    tween->from = contentRectComp->anchoredPosition().x;
    // The content moves left to show later pages: page 4 at width 1072 sits at -4288.
    tween->to = -pos[pageNo];
    tween->duration = 0.8f;
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void HInfiniteScroll::SetPageNo(int page) {
  if (!is_init || page < 1 || page > count) return;
  // Stops a snap still running, which would otherwise go on moving the content.
  if (Pelkar::UI::TweenAnchoredPosX* tween = tweenComp.get()) tween->set_enabled(false);
  if (engine::RectTransform* content = contentRectComp.get()) content->set_anchoredPosition({-pos[page - 1], 0});
  if (page - 1 == pageNo) return;
  // The range check above lets the loop end, as PageStep's clamp cannot stop short of the target.
  // From page 0 to 3 it places the items for pages 2, 3 and 4.
  is_next = pageNo < page - 1;
  while (pageNo != page - 1) PageStep();
  if (loadData.alive()) engine::lua::FunctionRef(loadData).Call(pageNo, true);
}

void HInfiniteScroll::SetPageNoFromText(const std::string& text) {
  int page = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), page);
  // The whole text must be consumed, so "4x" and an empty text are ignored.
  if (ec == std::errc() && end == text.data() + text.size()) SetPageNo(page);
}

void HInfiniteScroll::RegisterComponentType() {
  engine::ComponentType::Register<HInfiniteScroll>("HInfiniteScroll")
      .Field("count", &HInfiniteScroll::count)
      .Field("pageItemWidth", &HInfiniteScroll::pageItemWidth)
      .Method("SetPageNo", &HInfiniteScroll::SetPageNoFromText);
}
