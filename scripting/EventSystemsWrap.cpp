// The bindings of the event system, pointer event data, InputField and ScrollRect.
#include "scripting/EventSystemsWrap.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

void EventSystemsWrap::Register(const engine::lua::ModuleBuilder& module) {
  using engine::EventSystem;
  using engine::PointerEventData;
  engine::lua::ModuleBuilder m = module;
  m.Class<EventSystem, engine::Behaviour>("EventSystem")
      .Var("current", &EventSystem::current)
      .Var("currentSelectedGameObject", &EventSystem::currentSelectedGameObject)
      .Var("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::set_pixelDragThreshold)
      .Func("SetSelectedGameObject", &EventSystem::SetSelectedGameObject)
      .Func("IsPointerOverGameObject", &EventSystem::IsPointerOverGameObject)
      .End();
  m.Class<PointerEventData>("PointerEventData")
      .New()
      .Var("position", &PointerEventData::position)
      .Var("delta", &PointerEventData::delta)
      .Var("pressPosition", &PointerEventData::pressPosition)
      .Var("clickCount", &PointerEventData::clickCount)
      .Var("dragging", &PointerEventData::dragging)
      .End();
}

void EventSystemsWrap::RegisterControls(const engine::lua::ModuleBuilder& module) {
  using engine::InputField;
  using engine::ScrollRect;
  engine::lua::ModuleBuilder m = module;
  m.Class<InputField, engine::Behaviour>("InputField")
      .Var("text", &InputField::text, [](InputField& f, std::string t) { f.set_text(std::move(t)); })
      .Var("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
      .Var("isFocused", &InputField::isFocused)
      .Func("ActivateInputField", &InputField::ActivateInputField)
      .Func("DeactivateInputField", &InputField::DeactivateInputField)
      .End();
  m.Class<ScrollRect, engine::Behaviour>("ScrollRect")
      .Var("content", &ScrollRect::content, &ScrollRect::set_content)
      .Var("horizontal", &ScrollRect::horizontal, &ScrollRect::set_horizontal)
      .Var("vertical", &ScrollRect::vertical, &ScrollRect::set_vertical)
      .Var("inertia", &ScrollRect::inertia, &ScrollRect::set_inertia)
      .Var("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::set_decelerationRate)
      .Var("scrollSensitivity", &ScrollRect::scrollSensitivity, &ScrollRect::set_scrollSensitivity)
      .Var("velocity", &ScrollRect::velocity, &ScrollRect::set_velocity)
      .Var("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::set_normalizedPosition)
      .Var("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
           &ScrollRect::set_horizontalNormalizedPosition)
      .Var("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
           &ScrollRect::set_verticalNormalizedPosition)
      .Func("StopMovement", &ScrollRect::StopMovement)
      .End();
}
