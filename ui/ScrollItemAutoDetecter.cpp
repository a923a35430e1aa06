// The item's visibility in its viewport.
#include "ui/ScrollItemAutoDetecter.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/lua/Lua.h"
#include "engine/core/GameObject.h"

namespace {

// Gives null for a null transform, for one without a parent, and for a parent that is not a
// RectTransform, so calls can be chained up the hierarchy.
engine::RectTransform* ParentRect(engine::Transform* t) {
  return t != nullptr && t->parent() != nullptr ? dynamic_cast<engine::RectTransform*>(t->parent()) : nullptr;
}

// The rectangle spanned by the first world corner and the opposite one.
engine::Rect WorldRect(const engine::RectTransform& rt) {
  // Taking the minimum and maximum keeps the rectangle ordered when a negative scale swaps the
  // corners: (10, 5) and (2, 9) give x from 2 to 10 and y from 5 to 9.
  const auto corners = rt.GetWorldCorners();
  return engine::Rect::MinMaxRect(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                                  std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

}  // namespace

// Expects the nesting item, content, viewport, scroll view, each the direct parent of the one
// before. If a level is missing, m_scroll stays null, no listener is added and nothing is ever
// reported.
void ScrollItemAutoDetecter::Start() {
  _visible = false;
  _rectTransorm = dynamic_cast<engine::RectTransform*>(transform());
  engine::RectTransform* content = ParentRect(transform());
  _viewportRectTransform = content != nullptr ? ParentRect(content) : nullptr;
  engine::Transform* view_object = _viewportRectTransform ? _viewportRectTransform->parent() : nullptr;
  m_scroll = view_object != nullptr ? view_object->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
  // The listener captures a bare this, so it must not outlive the component; the kept id lets
  // OnDestroy remove it.
  if (engine::ScrollRect* scroll = m_scroll.get())
    m_listener = scroll->onValueChanged().AddListener([this](engine::Vector2) { OnValueChanged(); });
}

void ScrollItemAutoDetecter::OnDestroy() {
  // The scroll view is looked up through its handle because it may be destroyed before the item.
  if (engine::ScrollRect* scroll = m_scroll.get()) scroll->onValueChanged().RemoveListener(m_listener);
  m_listener = 0;
}

void ScrollItemAutoDetecter::OnValueChanged() {
  // An item switched off by its own flag is left alone. OnDisable has already cleared _visible, so
  // once it is on again the next scroll that finds it in view reports true.
  if (!gameObject()->activeSelf() || !_rectTransorm || !_viewportRectTransform) return;
  const engine::Rect view = WorldRect(*_viewportRectTransform);
  const engine::Rect item = WorldRect(*_rectTransorm);
  // Touching edges do not count.
  const bool visible = item.xMin() < view.xMax() && item.xMax() > view.xMin() && item.yMin() < view.yMax() &&
                       item.yMax() > view.yMin();
  // While no live function is set the state is still tracked below, so a function assigned later
  // hears of the next change, not of the current state.
  if (visible != _visible && OnVisibilityChanged.alive()) {
    // Stored before the call, so a script that scrolls the view from inside the function does not
    // get the same change twice. Nothing of this object is touched after the call.
    _visible = visible;
    OnVisibilityChanged.Call(visible);
    return;
  }
  _visible = visible;
}

void ScrollItemAutoDetecter::RegisterComponentType() {
  engine::ComponentType::Register<ScrollItemAutoDetecter>("ScrollItemAutoDetecter");
}
