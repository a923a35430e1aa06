// The pointer's events, from actions to handlers.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/device/SoftKeyboard.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

namespace {
// Event systems in the order they were enabled. The pointers are raw, so a system has to take
// itself out when it is disabled or destroyed.
std::vector<EventSystem*>& Enabled() {
  static std::vector<EventSystem*> list;
  return list;
}
}  // namespace

// -- Dispatch helpers -------------------------------------------------------------------------

namespace ExecuteEvents {

bool Takes(const Component* c) {
  if (c == nullptr || c->destroyed()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
  return c->gameObject()->activeInHierarchy();
}

void ReportFailure(const Component* c, const char* what) {
  Log::Error("event handler on '" + c->gameObject()->name() + "' failed: " + what, c);
}

}  // namespace ExecuteEvents

// -- The event system -------------------------------------------------------------------------

EventSystem::~EventSystem() { std::erase(Enabled(), this); }

// With A and B enabled in that order A is current; disabling A hands over to B, and enabling A
// again puts it behind B.
EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

void EventSystem::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

// Drops a press or drag in progress, so that none is carried over when this system is enabled
// again.
void EventSystem::OnDisable() {
  ReleasePointer();
  std::erase(Enabled(), this);
}

// The new selection is stored before either handler runs, so a handler that asks for it already
// sees the new object. Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
  GameObject* old = m_selected.get();
  if (old == go) return;
  m_selected = go;
  if (old != nullptr) ExecuteEvents::Execute(old, m_pointer, &IDeselectHandler::OnDeselect);
  if (go != nullptr) ExecuteEvents::Execute(go, m_pointer, &ISelectHandler::OnSelect);
}

void EventSystem::SortHits(std::vector<RaycastResult>& hits) {
  // index breaks every tie, so a plain sort is as stable as a stable one (and needs no buffer).
  std::sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // Overlay outranks the layers and orders below it: an overlay hit of order 0 sorts before a
    // camera hit of order 5.
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.module == b.module && a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
  });
}

void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const {
  out.clear();
  // By index: a raycaster never changes the list while it raycasts.
  const std::vector<BaseRaycaster*>& raycasters = BaseRaycaster::all();
  for (size_t i = 0; i < raycasters.size(); ++i) {
    // Raycasters append to the shared list, and this marks where the next one's hits begin. If the
    // first adds two hits they get 0 and 1, and the second starts at 2.
    const size_t first = out.size();
    if (raycasters[i]->isActiveAndEnabled()) raycasters[i]->Raycast(e, out);
    // Indices run over all raycasters, so ties keep the order found.
    for (size_t k = first; k < out.size(); ++k) out[k].index = static_cast<int>(k);
  }
  SortHits(out);
}

// Exits run from the old object upwards, then enters from the new one upwards, both stopping at
// the first shared ancestor. Moving from A to B under one parent P exits A and enters B, and P
// gets neither. With no new object the whole old chain is exited.
void EventSystem::Hover(GameObject* now) {
  GameObject* before = m_pointer.pointerEnter.get();
  if (before == now) return;
  // The chains of both, so a move between children of one parent leaves the parent entered.
  std::vector<GameObject*> new_chain;
  for (GameObject* g = now; g != nullptr; g = ParentObject(g)) new_chain.push_back(g);
  for (GameObject* g = before; g != nullptr; g = ParentObject(g)) {
    if (std::find(new_chain.begin(), new_chain.end(), g) != new_chain.end()) break;
    ExecuteEvents::Execute(g, m_pointer, &IPointerExitHandler::OnPointerExit);
    std::erase_if(m_pointer.hovered, [g](const Handle<GameObject>& h) { return h.get() == g; });
  }
  m_pointer.pointerEnter = now;
  for (GameObject* g : new_chain) {
    // An object already hovered ends the walk, as its parents were entered along with it.
    if (std::any_of(m_pointer.hovered.begin(), m_pointer.hovered.end(),
                    [g](const Handle<GameObject>& h) { return h.get() == g; }))
      break;
    ExecuteEvents::Execute(g, m_pointer, &IPointerEnterHandler::OnPointerEnter);
    m_pointer.hovered.push_back(g);
  }
}

void EventSystem::PointerMoved(Vector2 position) {
  // The delta needs the old position, and the raycast needs the new one, so the order of these
  // steps matters.
  m_pointer.delta = position - m_pointer.position;
  m_pointer.position = position;
  RaycastAll(m_pointer, m_hits);
  m_pointer.pointerCurrentRaycast = m_hits.empty() ? RaycastResult{} : m_hits.front();
  Hover(m_pointer.pointerCurrentRaycast.gameObject.get());
}

// Forgets the press and drag without sending events, so pointer up and end of drag must go out
// before it. What the pointer hovers is kept.
void EventSystem::ReleasePointer() {
  m_pointer.pointerPress = nullptr;
  m_pointer.rawPointerPress = nullptr;
  m_pointer.pointerDrag = nullptr;
  m_pointer.dragging = false;
  m_pointer.eligibleForClick = false;
}

void EventSystem::Play(const PointerAction& action) {
  // Recorded before any handler runs; the frame hook does the same itself when no system is there
  // to play the action.
  PointerInput::Record(action);
  PointerEventData& p = m_pointer;
  p.used = false;
  switch (action.kind) {
    case PointerAction::Down: {
      PointerMoved(action.position);
      // The jump to a new touch point is not a movement, so the handlers of the press see a zero
      // delta.
      p.delta = {};
      p.pressPosition = action.position;
      p.pointerPressRaycast = p.pointerCurrentRaycast;
      p.eligibleForClick = true;
      p.dragging = false;
      // Restored before the drag handler hears of the press, so one that clears it in
      // OnInitializePotentialDrag does so for this press only.
      p.useDragThreshold = true;
      GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
      // A press away from the selected object takes the selection from it (a text field
      // loses its focus and its keyboard).
      if (m_selected.get() != nullptr && ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != m_selected.get())
        SetSelectedGameObject(nullptr);
      GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, p, &IPointerDownHandler::OnPointerDown);
      // An object that handles clicks but not pointer down must still count as pressed, or Up
      // would have nothing to click.
      if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
      const float now = Time::unscaledTime();
      if (pressed != nullptr && pressed == p.pointerPress.get() && now - p.clickTime < 0.3f)
        ++p.clickCount;
      else
        p.clickCount = 1;
      p.clickTime = now;
      p.pointerPress = pressed;
      p.rawPointerPress = hit;
      // Looked up apart from the pressed object: a button inside a draggable parent can be pressed
      // while the parent is the one to be dragged.
      p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
      if (GameObject* drag = p.pointerDrag.get())
        ExecuteEvents::Execute(drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
      break;
    }
    case PointerAction::Move: {
      PointerMoved(action.position);
      GameObject* drag = p.pointerDrag.get();
      // Hovering has been updated by now; without a held pointer and a drag handler there is
      // nothing more to do.
      if (drag == nullptr || !PointerInput::pressed()) break;
      if (!p.dragging) {
        // Measured from the press point, not from the last move, so slow movement adds up. With a
        // threshold of 10, a move of (6, 8) is exactly 10 long and begins the drag.
        const float moved = (p.position - p.pressPosition).magnitude();
        if (p.useDragThreshold && moved < static_cast<float>(m_drag_threshold)) break;
        ExecuteEvents::Execute(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
        // A pressed object other than the dragged one gets its pointer up now and is forgotten, so
        // Up does not send it a second. If they are the same, it stays pressed until Up but gets
        // no click.
        if (GameObject* pressed = p.pointerPress.get(); pressed != nullptr && pressed != drag) {
          ExecuteEvents::Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
          p.pointerPress = nullptr;
          p.rawPointerPress = nullptr;
        }
        p.eligibleForClick = false;
      }
      // Read again, as the begin handler may have changed the drag target. The move that begins a
      // drag also delivers its first OnDrag.
      if (GameObject* d = p.pointerDrag.get()) ExecuteEvents::Execute(d, p, &IDragHandler::OnDrag);
      break;
    }
    case PointerAction::Up: {
      // No drag can begin here, however far the last stretch is: Down followed by a distant Up
      // with no Move between is still a click if the same object is under the pointer.
      if (action.position != p.position) {
        // The last stretch of the move before the finger lifts.
        PointerMoved(action.position);
        if (p.dragging)
          if (GameObject* d = p.pointerDrag.get()) ExecuteEvents::Execute(d, p, &IDragHandler::OnDrag);
      }
      GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
      if (GameObject* pressed = p.pointerPress.get()) {
        ExecuteEvents::Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
        // The click handler is searched from what is under the pointer now, so releasing over
        // another object gives no click. Pointer up comes first either way.
        if (p.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == pressed)
          ExecuteEvents::Execute(pressed, p, &IPointerClickHandler::OnPointerClick);
      }
      if (p.dragging) {
        // The drop goes out before the end of the drag, and both before the release, so their
        // handlers can still read pointerDrag.
        ExecuteEvents::ExecuteHierarchy(hit, p, &IDropHandler::OnDrop);
        if (GameObject* d = p.pointerDrag.get()) ExecuteEvents::Execute(d, p, &IEndDragHandler::OnEndDrag);
      }
      ReleasePointer();
      break;
    }
    case PointerAction::Scroll: {
      // For a scroll, the action's position carries the scroll amount. The target comes from the
      // last raycast, and the amount is cleared so later events don't see it.
      p.scrollDelta = action.position;
      ExecuteEvents::ExecuteHierarchy(p.pointerCurrentRaycast.gameObject.get(), p, &IScrollHandler::OnScroll);
      p.scrollDelta = {};
      break;
    }
    case PointerAction::Text:
      SoftKeyboard::Type(action.text);
      break;
    case PointerAction::Submit:
      SoftKeyboard::Done();
      break;
  }
}

// Later calls do nothing. The hook holds no event system but asks for the current one each frame,
// so systems may come and go after it is installed.
void EventSystem::InstallFrameHook() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Player::AddHook(FrameHook::PlatformEvents, [] {
    PointerInput::BeginFrame();
    if (PointerInput::Source* source = PointerInput::source()) source->Step();
    std::vector<PointerAction> actions = PointerInput::Take();
    EventSystem* system = current();
    for (const PointerAction& a : actions) {
      // Pointer actions are only recorded without an event system, while text and submit still
      // reach the keyboard, which doesn't depend on one.
      if (system == nullptr) {
        PointerInput::Record(a);
        if (a.kind == PointerAction::Text) SoftKeyboard::Type(a.text);
        if (a.kind == PointerAction::Submit) SoftKeyboard::Done();
        continue;
      }
      system->Play(a);
      // Asked again after each action, since a handler may have disabled or destroyed the system
      // that played it; the rest go to the next one.
      system = current();
    }
    // Sent once a frame after the queue, even an empty one, to whatever the actions left selected.
    if (system != nullptr)
      if (GameObject* selected = system->currentSelectedGameObject())
        ExecuteEvents::Execute(selected, system->pointerData(), &IUpdateSelectedHandler::OnUpdateSelected);
  });
}

void EventSystem::RegisterComponentType() {
  ComponentType::Register<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::m_drag_threshold);
}

}  // namespace engine
