// The scripts' class ImageAlphaTransition.
#include "ui/ImageAlphaTransitionWrap.h"

#include "engine/assets/Material.h"
#include "ui/ImageAlphaTransition.h"

// Binds the component for scripts: the cast picks the three-argument SetAlphaTransition from its
// two overloads, and reading _Material runs the component's own lookup, so it may be nil-like
// before a Graphic exists.
void ImageAlphaTransitionWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Class<ImageAlphaTransition, engine::Component>("ImageAlphaTransition")
      .Func("SetAlphaTransition",
            static_cast<void (ImageAlphaTransition::*)(float, float, engine::Vector2)>(
                &ImageAlphaTransition::SetAlphaTransition))
      .Var("_Material", [](ImageAlphaTransition& t) { return t._Material(); })
      .End();
}
