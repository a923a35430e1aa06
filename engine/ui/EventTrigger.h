// Calls its entries' listeners for the pointer and selection events that reach its object.
//
//   auto* trigger = go->AddComponent<engine::EventTrigger>();
//   engine::EventTrigger::Entry& entry = trigger->AddEntry(engine::EventTriggerType::PointerClick);
//   entry.callback.AddListener([](engine::PointerEventData* e) { ... });
//   // a click on go: every PointerClick entry's listeners run, in entry order
//
// Scene data: "triggers": [{"eventID": 4, "callback": [{"target": ..., "method": ...}]}].
// The object takes every kind of event, so it stops bubbling for all of them.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The numbers are what scene data stores, so renumbering would change the meaning of saved
// triggers. Cancel, the highest, matches the 16 given to the field traits below.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

// The 17 interfaces, the 17 enum values and the 17 overrides correspond one to one; a new kind of
// event needs all three.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    // An entry added straight to triggers() without setting this listens for clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<PointerEventData*> callback;
  };

  EventTrigger() = default;

  // Open to direct editing; adding or erasing here can invalidate a reference obtained from
  // AddEntry.
  std::vector<Entry>& triggers() { return m_triggers; }
  // Appends, so the new entry runs after earlier ones of the same kind. The reference holds until
  // the list next changes.
  Entry& AddEntry(EventTriggerType type);

  // The overrides differ just in the kind they pass on; Run picks the matching entries. With
  // entries for down, click and click, a click runs the second and the third.
  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  // Selection, move, submit and cancel events carry PointerEventData too, so one listener
  // signature serves all kinds.
  void OnUpdateSelected(PointerEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
  void OnSelect(PointerEventData& e) override { Run(EventTriggerType::Select, e); }
  void OnDeselect(PointerEventData& e) override { Run(EventTriggerType::Deselect, e); }
  void OnMove(PointerEventData& e) override { Run(EventTriggerType::Move, e); }
  void OnSubmit(PointerEventData& e) override { Run(EventTriggerType::Submit, e); }
  void OnCancel(PointerEventData& e) override { Run(EventTriggerType::Cancel, e); }

  static void RegisterComponentType();

 private:
  // An entry added or removed by a listener takes effect from the next event.
  void Run(EventTriggerType type, PointerEventData& e);

  // Vector order is call order and also the order written to scene data.
  std::vector<Entry> m_triggers;
};

// Specialisations must be declared before code first uses these traits, so they stand in the
// header beside the types.
template <>
struct FieldTraits<EventTriggerType> : EnumFieldTraits<EventTriggerType, 16> {};

// Makes an entry storable, which the "triggers" field needs for its vector of entries.
template <>
struct FieldTraits<EventTrigger::Entry> {
  static nlohmann::json ToJson(const EventTrigger::Entry& entry, FieldContext& ctx);
  static std::string FromJson(const nlohmann::json& j, EventTrigger::Entry& entry, FieldContext& ctx);
};

}  // namespace engine
