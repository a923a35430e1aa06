// The image's alpha threshold, kept in step every frame.
#include "ui/ImageAlphaHitTest.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

// Copies the threshold field to the Image on the same object at Start and again on each Update, so
// later changes to either are evened out; without an Image it does nothing.
void ImageAlphaHitTest::Apply() {
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->set_alphaHitTestMinimumThreshold(alhpaHitThreshold);
}

void ImageAlphaHitTest::RegisterComponentType() {
  engine::ComponentType::Register<ImageAlphaHitTest>("ImageAlphaHitTest")
      .Field("alhpaHitThreshold", &ImageAlphaHitTest::alhpaHitThreshold);
}
