// The png name an object asked for last.
#include "delivery/ImageOrder.h"

#include "engine/core/ComponentType.h"

void ImageOrder::RegisterComponentType() {
  engine::ComponentType::Register<ImageOrder>("ImageOrder").Field("_imageName", &ImageOrder::_imageName);
}
