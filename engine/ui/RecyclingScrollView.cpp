// The recycling list's cells.
#include "engine/ui/RecyclingScrollView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

// Shows a long list with a few reused cells. RefillCells makes the cells, scrolls the content to
// an item and has Place fill them; after that, the ScrollRect's value event drives Scrolled, which
// calls Place only when the top item changes. Scrolling has no effect until a refill has set the
// number of cells in use.
RecyclingScrollView::~RecyclingScrollView() = default;

// Falls back to 1 without a template of positive height, so the divisions by the pitch never meet
// zero.
float RecyclingScrollView::Pitch() const {
  const RectTransform* t = m_template.get();
  return t != nullptr && t->sizeDelta().y > 0 ? t->sizeDelta().y : 1;
}

void RecyclingScrollView::Start() {
  m_scroll = gameObject()->GetComponent<ScrollRect>();
  if (ScrollRect* scroll = m_scroll.get())
    m_listener = scroll->onValueChanged().AddListener([this](Vector2) { Scrolled(); });
}

// The listener captures this, so it must not outlive the list.
void RecyclingScrollView::OnDestroy() {
  if (ScrollRect* scroll = m_scroll.get()) scroll->onValueChanged().RemoveListener(m_listener);
}

void RecyclingScrollView::set_totalCount(int count) {
  m_total = std::max(count, 0);
  // The handle is empty until Start, so a call before it looks the scroll view up directly.
  ScrollRect* scroll = m_scroll ? m_scroll.get() : gameObject()->GetComponent<ScrollRect>();
  if (scroll == nullptr || scroll->content() == nullptr) return;
  Vector2 size = scroll->content()->sizeDelta();
  size.y = Pitch() * static_cast<float>(m_total);
  scroll->content()->set_sizeDelta(size);
}

void RecyclingScrollView::RefillCells(int index) {
  ScrollRect* scroll = m_scroll ? m_scroll.get() : gameObject()->GetComponent<ScrollRect>();
  RectTransform* templ = m_template.get();
  if (scroll == nullptr || scroll->content() == nullptr || templ == nullptr) {
    Log::Error("RecyclingScrollView needs a scroll view with content and a cell template", this);
    return;
  }
  RectTransform* content = scroll->content();
  const float view = scroll->viewport() != nullptr ? scroll->viewport()->rect().height : 0;
  // The extra cell covers rows cut at both ends: a view of 200 with pitch 100, scrolled by 50,
  // shows parts of items 0, 1 and 2. Short lists get no more cells than items.
  const int wanted = std::min(static_cast<int>(std::ceil(view / Pitch())) + 1, m_total);
  templ->gameObject()->SetActive(false);
  while (static_cast<int>(m_cells.size()) < wanted) {
    GameObject* copy = Object::Instantiate(templ->gameObject());
    copy->transform()->SetParent(content, false);
    copy->SetActive(true);
    m_cells.push_back(dynamic_cast<RectTransform*>(copy->transform()));
  }
  // Cells beyond the wanted number are hidden and kept for a later, larger refill.
  for (size_t k = 0; k < m_cells.size(); ++k)
    if (RectTransform* cell = m_cells[k].get()) cell->gameObject()->SetActive(static_cast<int>(k) < wanted);
  m_in_use = wanted;
  m_shown.assign(m_cells.size(), -1);
  // With 40 items and 4 cells the last top item is 36, which puts the content at y 3600.
  const int last_top = std::max(m_total - wanted, 0);
  const int first = std::clamp(index, 0, last_top);
  Vector2 at = content->anchoredPosition();
  at.y = Pitch() * static_cast<float>(first);
  content->set_anchoredPosition(at);
  Place(first, true);
}

void RecyclingScrollView::Scrolled() {
  if (m_in_use <= 0) return;
  ScrollRect* scroll = m_scroll.get();
  if (scroll == nullptr || scroll->content() == nullptr) return;
  const int last_top = std::max(m_total - m_in_use, 0);
  // An elastic overshoot above the top gives a negative index, which the clamp turns into 0.
  const int first = std::clamp(static_cast<int>(std::floor(scroll->content()->anchoredPosition().y / Pitch())), 0, last_top);
  if (first != m_first) Place(first, false);
}

void RecyclingScrollView::Place(int first, bool rebuild_all) {
  m_first = first;
  const RectTransform* templ = m_template.get();
  const Vector2 origin = templ != nullptr ? templ->anchoredPosition() : Vector2{};
  const int count = m_in_use;
  if (count <= 0) return;
  // Item i is always shown by cell i mod count, so a scroll rebuilds only the cells whose item
  // changed and keeps the others as they are.
  for (int index = first; index < first + count && index < m_total; ++index) {
    // With 4 cells, going from top item 0 to 2 leaves items 2 and 3 in cells 2 and 3, while items
    // 4 and 5 take over cells 0 and 1.
    const int k = index % count;
    RectTransform* cell = m_cells[k].get();
    if (cell == nullptr) continue;
    cell->set_anchoredPosition({origin.x, origin.y - Pitch() * static_cast<float>(index)});
    if (!rebuild_all && m_shown[k] == index) continue;
    // Recorded before the callback, so an item whose rebuild throws is not tried again on each
    // scroll step.
    m_shown[k] = index;
    if (!onItemRebuild) continue;
    try {
      onItemRebuild(cell->gameObject(), index);
    } catch (const std::exception& e) {
      Log::Error(std::string("RecyclingScrollView rebuild of item ") + std::to_string(index) + " failed: " + e.what(), this);
    }
  }
}

// Setting totalCount through the registered property stores the count alone; the content's height
// is set by set_totalCount.
void RecyclingScrollView::RegisterComponentType() {
  ComponentType::Register<RecyclingScrollView>("RecyclingScrollView")
      .Field("cellTemplate", &RecyclingScrollView::m_template)
      .Property<int>(
          "totalCount", [](const Component& c) { return static_cast<const RecyclingScrollView&>(c).m_total; },
          [](Component& c, int n) { static_cast<RecyclingScrollView&>(c).m_total = std::max(n, 0); });
}

}  // namespace engine
