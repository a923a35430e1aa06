// The list of UI component registrations; bases come before the types built on them.
#include "engine/ui/UiComponentTypes.h"

#include "engine/core/ComponentType.h"
#include "engine/render/RenderPipeline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VirtualJoystick.h"

namespace engine {

// Runs the registrations that let scene data name UI components, along with some render and
// physics types, and installs two hooks. Most types describe their own fields in their
// RegisterComponentType; this function fixes the order in which that happens. A new type belongs
// after the type it names as its base.
void UiComponentTypes::RegisterAll() {
  Canvas::RegisterComponentType();
  CanvasScaler::RegisterComponentType();
  CanvasGroup::RegisterComponentType();
  Graphic::RegisterComponentType();
  Image::RegisterComponentType();
  RawImage::RegisterComponentType();
  Text::RegisterComponentType();
  TextMesh::RegisterComponentType();
  // Must stay ahead of Toggle, whose registration names Selectable as its base.
  Selectable::RegisterComponentType();
  Button::RegisterComponentType();
  ToggleGroup::RegisterComponentType();
  Toggle::RegisterComponentType();
  Dropdown::RegisterComponentType();
  Slider::RegisterComponentType();
  Scrollbar::RegisterComponentType();
  ScrollRect::RegisterComponentType();
  InputField::RegisterComponentType();
  EventSystem::RegisterComponentType();
  GraphicRaycaster::RegisterComponentType();
  PhysicsRaycaster::RegisterComponentType();
  EventTrigger::RegisterComponentType();
  LayoutElement::RegisterComponentType();
  HorizontalOrVerticalLayoutGroup::RegisterComponentType();
  HorizontalLayoutGroup::RegisterComponentType();
  VerticalLayoutGroup::RegisterComponentType();
  GridLayoutGroup::RegisterComponentType();
  ContentSizeFitter::RegisterComponentType();
  VirtualJoystick::RegisterComponentType();
  RecyclingScrollView::RegisterComponentType();
  // Installs a hook rather than registering a type. It runs again on each RegisterAll call, so it
  // has to tolerate being repeated.
  EventSystem::InstallFrameHook();
  // Hands over to the render pipeline, which registers its own set of types.
  RenderPipeline::RegisterComponentTypes();
  BoxCollider::RegisterComponentType();
  BoxCollider2D::RegisterComponentType();
  // Registered in place with just a name: no base, field or property is chained on, so this entry
  // describes no values for scene data to set. RectMask2D below is handled the same way.
  ComponentType::Register<CanvasRenderer>("CanvasRenderer");
  ComponentType::Register<RectMask2D>("RectMask2D");
  Mask::RegisterComponentType();
  // Like the frame hook, this is an installation step that repeats with each call.
  CanvasDrawing::Install();
}

}  // namespace engine
