// The list of UI component registrations; bases come before the types built on them.
#include "engine/ui/UiComponentTypes.h"

#include "engine/render/RenderPipeline.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void UiComponentTypes::RegisterAll() {
  Canvas::RegisterComponentType();
  CanvasScaler::RegisterComponentType();
  CanvasGroup::RegisterComponentType();
  Graphic::RegisterComponentType();
  Image::RegisterComponentType();
  RawImage::RegisterComponentType();
  Text::RegisterComponentType();
  Selectable::RegisterComponentType();
  Button::RegisterComponentType();
  Toggle::RegisterComponentType();
  Slider::RegisterComponentType();
  RenderPipeline::RegisterComponentTypes();
  BoxCollider::RegisterComponentType();
  BoxCollider2D::RegisterComponentType();
}

}  // namespace engine
