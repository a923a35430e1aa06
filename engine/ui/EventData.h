// Pointer event data, raycast results, the handler interfaces and their dispatch.
//
//   struct Tap : engine::Behaviour, engine::IPointerClickHandler {
//     void OnPointerClick(engine::PointerEventData& e) override { ... }
//   };
//   engine::ExecuteEvents::ExecuteHierarchy(go, data, &engine::IPointerClickHandler::OnPointerClick);
//   // the first object from go up its parents with an active, enabled handler gets it
//
// Every handler takes the pointer's data; events that are not about a pointer (select,
// submit, move, cancel) get the event system's pointer data too.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class BaseRaycaster;

// One object under a point, as a raycaster found it.
struct RaycastResult {
  Handle<GameObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;
  // Screen-space canvases sort before everything a camera sees.
  bool overlay = false;
  Vector2 screenPosition;
  Vector3 worldPosition;
  int index = 0;

  bool isValid() const { return gameObject.get() != nullptr; }
};

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;

  Handle<GameObject> pointerEnter;
  Handle<GameObject> pointerPress;
  Handle<GameObject> rawPointerPress;
  Handle<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<GameObject>> hovered;

  void Use() { used = true; }
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& e) = 0;
};
struct IUpdateSelectedHandler : virtual IEventSystemHandler {
  virtual void OnUpdateSelected(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(PointerEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(PointerEventData& e) = 0;
};
struct IMoveHandler : virtual IEventSystemHandler {
  virtual void OnMove(PointerEventData& e) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
  virtual void OnSubmit(PointerEventData& e) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler {
  virtual void OnCancel(PointerEventData& e) = 0;
};

// The object of go's parent transform, or nullptr at a root.
inline GameObject* ParentObject(const GameObject* go) {
  const Transform* parent = go->transform()->parent();
  return parent != nullptr ? parent->gameObject() : nullptr;
}

namespace ExecuteEvents {

// A component takes events while it is a behaviour that is active and enabled, or any other
// component on an active object.
bool Takes(const Component* c);
// Logs a handler's failure; the event goes on to the object's next handler.
void ReportFailure(const Component* c, const char* what);

// Every taking handler H on go, in component order; true when there was one.
template <class H>
bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  if (go == nullptr || go->destroyed()) return false;
  std::vector<Component*> handlers;
  for (Component* c : go->GetComponents<Component>())
    if (dynamic_cast<H*>(c) != nullptr && Takes(c)) handlers.push_back(c);
  for (Component* c : handlers) {
    if (c->destroyed()) continue;
    try {
      (dynamic_cast<H*>(c)->*fn)(data);
    } catch (const std::exception& e) {
      ReportFailure(c, e.what());
    } catch (...) {
      ReportFailure(c, "unknown error");
    }
  }
  return !handlers.empty();
}

template <class H>
bool CanHandle(const GameObject* go) {
  if (go == nullptr || go->destroyed()) return false;
  for (Component* c : go->GetComponents<Component>())
    if (dynamic_cast<H*>(c) != nullptr && Takes(c)) return true;
  return false;
}

// The first object from go up its parents that handles H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (GameObject* at = go; at != nullptr; at = ParentObject(at))
    if (CanHandle<H>(at)) return at;
  return nullptr;
}

// Runs H on the first object from go up that handles it; that object, or nullptr.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (target != nullptr) Execute<H>(target, data, fn);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
