// The event system: plays the pointer's actions once a frame as events on the objects under it.
//
//   go->AddComponent<engine::EventSystem>();        // the current one while it is enabled
//   canvas_go->AddComponent<engine::GraphicRaycaster>();
//   engine::PointerInput::Push({engine::PointerAction::Down, {640, 360}});
//   engine::PointerInput::Push({engine::PointerAction::Up, {640, 360}});
//   player.Step(1.0f / 30);                         // a click on the button at the centre
//
// At the platform-events hook (before first updates) the pointer source is stepped, then each
// queued action is played in order:
// - Down: pointer down on the first object from the front-most hit up its parents that
//   handles it (else the first that handles clicks is pressed), and the first drag handler
//   up from the hit gets the potential drag;
// - Move: enter and exit as the hovered objects change; once the pointer is pixelDragThreshold
//   pixels from where it went down the drag begins (the pressed object then gets pointer up and
//   no click), and each later move is a drag;
// - Up: pointer up on the pressed object, a click when the same object handles clicks under the
//   pointer now, else a drop on what is under it; end of drag;
// - Scroll: to the first scroll handler up from the hit; Text and Submit: to the soft keyboard.
// Each event reaches one object; a handler that throws is logged and the others still run.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class EventSystem : public Behaviour {
 public:
  EventSystem() = default;
  ~EventSystem() override;

  // The first enabled event system, or nullptr.
  static EventSystem* current();

  int pixelDragThreshold() const { return m_drag_threshold; }
  void set_pixelDragThreshold(int pixels) { m_drag_threshold = pixels; }

  GameObject* currentSelectedGameObject() const { return m_selected.get(); }
  // Deselect to the old one, then select to the new one (nullptr: none).
  void SetSelectedGameObject(GameObject* go);

  // Asks every enabled raycaster and sorts the hits front-most first: screen-space canvases
  // before what cameras see, then by sorting layer, sorting order (higher first), depth
  // (higher first), distance (nearer first).
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) const;
  static void SortHits(std::vector<RaycastResult>& hits);
  // Whether the pointer is over an object some raycaster hits.
  bool IsPointerOverGameObject() const { return m_pointer.pointerEnter.get() != nullptr; }

  // The pointer's event data (one pointer).
  PointerEventData& pointerData() { return m_pointer; }

  // Plays one action now (the frame hook plays the queue through this).
  void Play(const PointerAction& action);

  // Puts the frame hook in place once: the source's step, then the queue played by the
  // current event system (or dropped when there is none).
  static void InstallFrameHook();

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Hover(GameObject* now);
  void PointerMoved(Vector2 position);
  void ReleasePointer();

  int m_drag_threshold = 10;
  Handle<GameObject> m_selected;
  PointerEventData m_pointer;
  std::vector<RaycastResult> m_hits;
};

}  // namespace engine
