// The recycling list: pool sizing, layout and the line steps of a scroll.
#include "ui/InfiniteScroll.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/lua/CallFrame.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Shows a long list through a small pool of line objects, the children of the scroll view's
// content, with sibling order following line order. Init, Refresh and Jump set the line count,
// size and place the pool and raise needUpdate; the next Update then has the script function fill
// the items. From there on, scrolling moves single items from one end of the pool to the other and
// fills them at once. _lastLineIdx tracks the first child's line, and _maxLineIdx is the list's
// last line, -1 when empty. Awake must have measured the view before any of this.
std::string FloatText(float f) {
  std::ostringstream out;
  out << f;
  return out.str();
}

}  // namespace

void InfiniteScroll::Awake() {
  _scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
  _selfRectTransform = dynamic_cast<RectTransform*>(transform());
  _content = _scrollRect ? _scrollRect->content() : nullptr;
  // Checked first because the pitch is the divisor in the sizes below and in LineOf.
  if (Pitch() <= 0) {
    engine::Log::Error("invalid line pitch " + FloatText(Pitch()), this);
    set_enabled(false);
    return;
  }
  if (!_content || _content->childCount() == 0 || !_selfRectTransform) {
    engine::Log::Error("page number cannot less than 0", this);
    set_enabled(false);
    return;
  }
  const float length = AxisOf(_selfRectTransform->sizeDelta());
  // The two extra items cover lines partly visible at both edges. A view of 250 with pitch 100
  // gives ceil(2.5) + 2 = 5 items, while _pageNumInView keeps the exact 2.5 for clamping.
  _pageNumInScreen = static_cast<int>(std::ceil(length / Pitch())) + 2;
  _pageNumInView = length / Pitch();
}

void InfiniteScroll::OnDestroy() {
  // The listener captures `this`, so it must not outlive the component.
  if (engine::ScrollRect* scroll = _scrollRect.get()) scroll->onValueChanged().RemoveListener(m_listener);
  m_listener = 0;
  m_objects.Clear();
}

int InfiniteScroll::LineOf(const RectTransform& item) const {
  return static_cast<int>(std::floor(std::fabs(AxisOf(item.anchoredPosition())) / Pitch()));
}

RectTransform* InfiniteScroll::Item(int index) const {
  RectTransform* content = _content.get();
  return content != nullptr ? Item(*content, index) : nullptr;
}

RectTransform* InfiniteScroll::Item(const RectTransform& content, int index) {
  engine::Transform* t = content.GetChild(index);
  // By type, not dynamic_cast: this runs for every line a scroll crosses.
  static const engine::ComponentType& rect_type = engine::ComponentType::Of<RectTransform>();
  // The types must be equal, so a class derived from RectTransform gives null here too.
  return t != nullptr && &t->componentType() == &rect_type ? static_cast<RectTransform*>(t) : nullptr;
}

void InfiniteScroll::Fill(RectTransform& item, int line) {
  engine::lua::CallFrame call(_lineSetCbFunc);
  if (!call.live()) return;   // no function, or its state is gone: the item still moved
  static const engine::lua::ClassInfo& object_class = engine::lua::ClassOf<engine::GameObject>();
  // The script receives the item's object and its zero-based line.
  call.Push(m_objects.Of(call.lua(), item.gameObject(), object_class)).Push(line);
  call.PCall(0);
}

// -- Pool and layout --------------------------------------------------------------------------

void InfiniteScroll::SizePool() {
  RectTransform* content = _content.get();
  if (content == nullptr || content->childCount() == 0) return;
  // Never more items than lines: 3 lines with room for 5 need 3 items, and an empty list needs 0.
  const int wanted = std::max(std::min(_maxLineIdx + 1, _pageNumInScreen), 0);
  engine::Transform* templ = content->GetChild(0);
  const int count = content->childCount();
  if (count > wanted) {
    // Runs backwards so that detaching a child leaves the indices still to be visited unchanged.
    for (int i = count - 1; i >= 0; --i) {
      engine::Transform* child = content->GetChild(i);
      // Child 0 stays even when nothing is wanted, because later copies are made from it.
      if (i >= wanted && i != 0) {
        // Detaching takes the child out of childCount at once, and the layout that follows relies
        // on that count.
        child->SetParent(nullptr);
        engine::Object::Destroy(child->gameObject());
      } else {
        child->gameObject()->SetActive(true);
      }
    }
  } else {
    for (int i = 1; i < count; ++i) content->GetChild(i)->gameObject()->SetActive(true);
    for (int k = count; k < wanted; ++k) {
      engine::GameObject* copy = engine::Object::Instantiate(templ->gameObject());
      copy->set_name(templ->gameObject()->name() + "clone" + std::to_string(k));
      copy->transform()->SetParent(content, true);
      copy->transform()->SetAsLastSibling();
      copy->SetActive(true);
    }
  }
  // Comes after the loops, which may have activated child 0; an empty list only hides it.
  templ->gameObject()->SetActive(wanted > 0);
  // Objects that left the pool are pushed no more.
  m_objects.Retain([content](engine::Object* o) { return static_cast<engine::GameObject*>(o)->transform()->parent() == content; });
  if (wanted == 0)
    if (auto* rt = dynamic_cast<RectTransform*>(templ)) {
      Vector2 p = rt->anchoredPosition();
      (rowLayout ? p.y : p.x) = 0;
      rt->set_anchoredPosition(p);
    }
}

void InfiniteScroll::SetContentLength() {
  // Callers must have checked _content. An empty list gets length 0, as _maxLineIdx + 1 is then 0.
  Vector2 size = _content->sizeDelta();
  (rowLayout ? size.y : size.x) = Pitch() * static_cast<float>(_maxLineIdx + 1);
  _content->set_sizeDelta(size);
}

void InfiniteScroll::LayoutReset(int targetLineIdx) {
  RectTransform* content = _content.get();
  if (content == nullptr) return;
  SetContentLength();
  const float P = Pitch();
  // Stops the last line at the far edge of the view. With 20 lines and 3.5 in view, target 19
  // becomes 19 - 3.5 + 1 = 16.5. The outer max keeps a list shorter than the view at its start.
  const float t = std::max(std::min(static_cast<float>(targetLineIdx), static_cast<float>(_maxLineIdx) - _pageNumInView + 1), 0.0f);
  Vector2 offset = content->anchoredPosition();
  if (rowLayout)
    offset.y = t * P;
  else
    offset.x = -t * P;
  content->set_anchoredPosition(offset);
  RectTransform* templ = Item(0);
  if (templ == nullptr) return;
  // Read before the loop moves child 0; all items take their cross-axis position, depth and scale
  // from it.
  const Vector3 origin = templ->anchoredPosition3D();
  const Vector3 scale = templ->localScale();
  for (int i = 0; i < content->childCount(); ++i) {
    RectTransform* item = Item(i);
    if (item == nullptr) continue;
    // Counts from _lastLineIdx and not from the scroll target, so callers set that field first.
    const float line = static_cast<float>(_lastLineIdx + i);
    item->set_anchoredPosition3D(rowLayout ? Vector3{origin.x, -P * line, origin.z} : Vector3{P * line, origin.y, origin.z});
    item->set_localScale(scale);
  }
}

// -- Script calls -----------------------------------------------------------------------------

void InfiniteScroll::Init(int initLineIdx, int maxLineNum, engine::lua::FunctionRef lineSetCbFunc) {
  // A line count of 0 is a valid, empty list. Otherwise the first line must exist: 5 of 5 is
  // refused, 4 of 5 accepted.
  if (initLineIdx < 0 || !lineSetCbFunc.alive() || (initLineIdx >= maxLineNum && maxLineNum != 0)) {
    engine::Log::Error("invalid arg " + std::to_string(initLineIdx) + " " + std::to_string(maxLineNum), this);
    return;
  }
  if (!isActiveAndEnabled() && _pageNumInScreen == 0) return;   // refused when created
  _lineSetCbFunc = std::move(lineSetCbFunc);
  _maxLineIdx = maxLineNum - 1;
  _lastLineIdx = std::max(std::min(initLineIdx, maxLineNum - _pageNumInScreen), 0);
  if (engine::ScrollRect* scroll = _scrollRect.get()) {
    // Clears the whole event, including listeners added elsewhere, so repeated Init calls leave
    // just one handler.
    scroll->onValueChanged().RemoveAllListeners();
    m_listener = scroll->onValueChanged().AddListener([this](Vector2 v) { OnValueChanged(v); });
  }
  SizePool();
  LayoutReset(initLineIdx);
  needUpdate = true;
}

void InfiniteScroll::Refresh(int maxLineNum) {
  RectTransform* content = _content.get();
  if (content == nullptr) return;
  _maxLineIdx = maxLineNum - 1;
  SizePool();
  // Only the length changes; the content's offset is left alone, so the list keeps its scroll
  // position.
  SetContentLength();
  RectTransform* first = Item(0);
  if (first != nullptr) {
    const float P = Pitch();
    const int o = LineOf(*first);
    const int n = content->childCount();
    const int k = _maxLineIdx < 0 ? 0 : std::max(o + n - _maxLineIdx - 1, 0);
    // Copied before the loop, whose first round moves this very item.
    const Vector3 origin = first->anchoredPosition3D();
    const Vector3 scale = first->localScale();
    for (int i = 0; i < n; ++i) {
      RectTransform* item = Item(i);
      if (item == nullptr) continue;
      const float shift = static_cast<float>(k - i);
      item->set_anchoredPosition3D(rowLayout ? Vector3{origin.x, origin.y + P * shift, origin.z}
                                             : Vector3{origin.x - P * shift, origin.y, origin.z});
      item->set_localScale(scale);
    }
    _lastLineIdx = o - k;
  }
  needUpdate = true;
}

void InfiniteScroll::Jump(int jumpLineIdx, int maxLineNum) {
  _maxLineIdx = maxLineNum - 1;
  _lastLineIdx = std::max(std::min(jumpLineIdx, maxLineNum - _pageNumInScreen), 0);
  SizePool();
  LayoutReset(jumpLineIdx);
  needUpdate = true;
}

void InfiniteScroll::Fini() {
  // Objects and listener remain, but without a function Fill calls nothing, and with _maxLineIdx
  // at -1 LineStep turns down each step.
  _lineSetCbFunc = {};
  _lastLineIdx = 0;
  _maxLineIdx = -1;
}

void InfiniteScroll::Update() {
  if (!needUpdate) return;
  // Lowered before the callbacks run, so a Refresh made inside one is still handled by a later
  // Update.
  needUpdate = false;
  if (engine::ScrollRect* scroll = _scrollRect.get()) scroll->set_enabled(true);
  RectTransform* content = _content.get();
  if (content == nullptr) return;
  // The count is read again each round because a callback may resize the pool.
  for (int i = 0; i < content->childCount(); ++i) {
    RectTransform* item = Item(i);
    if (item == nullptr) {
      engine::Log::Error("page object should have rect transform", this);
      continue;
    }
    const int line = LineOf(*item);
    if (line > _maxLineIdx) break;
    Fill(*item, line);
  }
}

// -- Scrolling --------------------------------------------------------------------------------

void InfiniteScroll::OnValueChanged(Vector2 v) {
  RectTransform* content = _content.get();
  if (content == nullptr) return;
  const int c = static_cast<int>(std::floor(std::fabs(AxisOf(content->anchoredPosition())) / Pitch()));
  if (c == _lastLineIdx) return;
  if (_lastLineIdx == 0 && (rowLayout ? v.y > 1 : v.x < 0)) return;
  const int dir = c > _lastLineIdx ? 1 : -1;
  // Walks through each line in between, since one step recycles one item: going from 3 to 6 makes
  // steps 4, 5 and 6.
  for (int s = _lastLineIdx + dir;; s += dir) {
    LineStep(s);
    if (s == c) break;
  }
}

void InfiniteScroll::LineStep(int s) {
  RectTransform* content = _content.get();   // again each line: a callback may have removed it
  if (content == nullptr) return;
  const int n = content->childCount();
  // The pool's first line can be at most the line count less the pool size, 14 for 20 lines and 6
  // items. Steps beyond that are ignored and leave _lastLineIdx as it was.
  if (s < 0 || s == _lastLineIdx || s > _maxLineIdx + 1 - n) return;
  if (s > _lastLineIdx)
    MoveToTail(*content);
  else
    MoveToHead(*content);
  _lastLineIdx = s;
}

void InfiniteScroll::MoveToTail(RectTransform& content) {
  const int n = content.childCount();
  RectTransform* last = Item(content, n - 1);
  RectTransform* first = Item(content, 0);
  if (last == nullptr || first == nullptr) return;
  const float P = Pitch();
  const float span = P * static_cast<float>(_maxLineIdx + 1);
  const Vector3 at = last->anchoredPosition3D();
  const Vector3 keep = first->anchoredPosition3D();
  if (rowLayout) {
    // The new place must start inside the list. With 20 lines of pitch 100 the span is 2000, so an
    // item after the one at -1900 is refused. The negated form also stops on NaN.
    if (!(std::fabs(at.y - P) < span)) return;
    first->set_anchoredPosition3D({at.x, at.y - P, keep.z});
  } else {
    if (!(std::fabs(at.x + P) < span)) return;
    first->set_anchoredPosition3D({at.x + P, at.y, keep.z});
  }
  content.MoveChild(0, n - 1);   // first->SetAsLastSibling(), knowing its place
  // Filled after the move, so the callback sees the item in its new place and order.
  Fill(*first, LineOf(*first));
}

void InfiniteScroll::MoveToHead(RectTransform& content) {
  const int n = content.childCount();
  RectTransform* first = Item(content, 0);
  RectTransform* last = Item(content, n - 1);
  if (last == nullptr || first == nullptr) return;
  const float P = Pitch();
  const Vector3 at = first->anchoredPosition3D();
  const Vector3 keep = last->anchoredPosition3D();
  if (rowLayout) {
    if (!(at.y + P < 0.01f)) return;
    last->set_anchoredPosition3D({at.x, at.y + P, keep.z});
  } else {
    // The same limit for columns, whose positions grow to the right instead of downwards.
    if (!(at.x - P > -0.01f)) return;
    last->set_anchoredPosition3D({at.x - P, at.y, keep.z});
  }
  content.MoveChild(n - 1, 0);   // last->SetAsFirstSibling()
  Fill(*last, LineOf(*last));
}

// Registers just the layout settings; pool size, line indices and listener are worked out at run
// time.
void InfiniteScroll::RegisterComponentType() {
  engine::ComponentType::Register<InfiniteScroll>("InfiniteScroll")
      .Field("cellSize", &InfiniteScroll::cellSize)
      .Field("spacing", &InfiniteScroll::spacing)
      .Field("rowLayout", &InfiniteScroll::rowLayout);
}
