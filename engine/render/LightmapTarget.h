// Something besides a renderer that carries a lightmap index and scale-offset (a terrain, say):
// the lightmap restore reaches it through this.
//
//   class Terrain : public engine::Behaviour, public engine::LightmapTarget { ... };
//   if (auto* t = dynamic_cast<engine::LightmapTarget*>(component)) t->set_lightmapIndex(2);
#pragma once

#include "engine/math/Vector4.h"

namespace engine {

class LightmapTarget {
 public:
  virtual ~LightmapTarget() = default;
  virtual int lightmapIndex() const = 0;
  virtual void set_lightmapIndex(int index) = 0;
  virtual Vector4 lightmapScaleOffset() const = 0;
  virtual void set_lightmapScaleOffset(Vector4 st) = 0;
};

}  // namespace engine
