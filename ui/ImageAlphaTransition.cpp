// The alpha cut-out's parameters on the image's material.
#include "ui/ImageAlphaTransition.h"

#include "engine/core/ComponentType.h"
#include "engine/ui/Graphic.h"
#include "ui/UiEffectShaders.h"

// Writes two radii and a UV centre to the material of the Graphic on the same object. Both setters
// go through this lookup, which keeps the material it first finds, so one given to the Graphic
// later is not followed.
engine::Material* ImageAlphaTransition::_Material() {
  if (!m_looked_up) {
    if (auto* graphic = GetComponent<engine::Graphic>()) {
      // Set only once a Graphic is found, so a call made before one exists tries again next time.
      m_looked_up = true;
      _materal = graphic->material();
    }
  }
  return _materal.get();
}

void ImageAlphaTransition::SetAlphaTransition(float radius, float inradius, engine::Vector2 uvcenter) {
  _Radius = radius;
  _InRadius = inradius;
  _uvCenter = uvcenter;
  SetAlphaTransition();
}

void ImageAlphaTransition::SetAlphaTransition() {
  engine::Material* material = _Material();
  // Without a material the values stay in the fields, ready for a later call.
  if (material == nullptr) return;
  material->SetFloat("_Radius", _Radius);
  material->SetFloat("_InRadius", _InRadius);
  material->SetVector("_AlphaUvCenter", {_uvCenter.x, _uvCenter.y, 0, 0});
}

void ImageAlphaTransition::RegisterComponentType() {
  UiEffectShaders::Register();
  engine::ComponentType::Register<ImageAlphaTransition>("ImageAlphaTransition")
      .Field("_uvCenter", &ImageAlphaTransition::_uvCenter)
      .Field("_Radius", &ImageAlphaTransition::_Radius)
      .Field("_InRadius", &ImageAlphaTransition::_InRadius)
      .Field("_materal", &ImageAlphaTransition::_materal)
      .Field("alphaShader", &ImageAlphaTransition::alphaShader);
}
