// Grey images on and off.
#include "ui/UISpriteGrey.h"

#include "engine/core/ComponentType.h"
#include "ui/UiEffectShaders.h"

// Rebuilt on each call, so Change and Clear reach images added since the last one, and entries put
// in the list by hand are dropped.
void UISpriteGrey::Collect() {
  images.clear();
  for (engine::Image* image : GetComponentsInChildren<engine::Image>(false)) images.push_back(image);
}

// With matGray unset this passes null, the same as Clear.
void UISpriteGrey::Change() {
  Collect();
  for (const auto& image : images)
    if (image) image->set_material(matGray.get());
}

void UISpriteGrey::Clear() {
  Collect();
  for (const auto& image : images)
    if (image) image->set_material(nullptr);
}

void UISpriteGrey::RegisterComponentType() {
  UiEffectShaders::Register();
  engine::ComponentType::Register<UISpriteGrey>("UISpriteGrey")
      .Field("matGray", &UISpriteGrey::matGray)
      .Field("images", &UISpriteGrey::images)
      .Method("Change", &UISpriteGrey::Change)
      .Method("Clear", &UISpriteGrey::Clear);
}
