// Sets the circular alpha cut-out of an image's material: transparent within the inner
// radius of the centre (in UV), opaque beyond the radius.
//
//   auto* cut = image->gameObject()->AddComponent<ImageAlphaTransition>();
//   cut->SetAlphaTransition(0.3f, 0.1f, {0.5f, 0.5f});   // every image sharing it changes
#pragma once

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class ImageAlphaTransition : public engine::Behaviour {
 public:
  engine::Vector2 _uvCenter{0.5f, 0.5f};
  float _Radius = 0.2f;
  float _InRadius = 0.1f;
  // Set in scenes; the material's shader is what draws.
  engine::Handle<engine::Shader> alphaShader;

  // Stores the three and applies them.
  void SetAlphaTransition(float radius, float inradius, engine::Vector2 uvcenter);
  // Applies the stored values.
  void SetAlphaTransition();
  // The material written: the image's own (not a copy), looked up once.
  engine::Material* _Material();

  static void RegisterComponentType();

 private:
  engine::Handle<engine::Material> _materal;
  bool m_looked_up = false;
};
