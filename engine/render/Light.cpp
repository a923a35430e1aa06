// Lights: the live list and scene-data fields.
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/EnumFieldTraits.h"

namespace engine {

template <>
struct FieldTraits<LightType> : EnumFieldTraits<LightType, 2> {};

namespace {
// A function-local static is built on first use, so the list exists before the first Light adds
// itself.
std::vector<Light*>& Live() {
  static std::vector<Light*> live;
  return live;
}
}  // namespace

Light::Light() { Live().push_back(this); }
Light::~Light() { std::erase(Live(), this); }
// This is the live list itself, not a copy: creating or destroying a Light while iterating over it
// invalidates the iterators.
const std::vector<Light*>& Light::all() { return Live(); }

void Light::RegisterComponentType() {
  ComponentType::Register<Light>("Light")
      .Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle);
}

}  // namespace engine
