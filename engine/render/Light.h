// Lights: directional, point and spot, with colour, intensity and range.
//
//   auto* sun = go->AddComponent<engine::Light>();
//   sun->type = engine::LightType::Directional;   // shines along the object's forward
//   sun->intensity = 1.2f;
// The first enabled directional light and the nearest point light reach "World/Lit".
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;

  static const std::vector<Light*>& all();
  static void RegisterComponentType();
};

}  // namespace engine
