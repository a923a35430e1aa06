// A quad sprite carrying its light point's world position in its second UV set; the enabled
// ones are listed.
//
//   light->lightOrigin = {0.5f, 1, 0};   // top middle of the sprite
//   light->UpdateMeshData(true);         // uv1 = that point in world x, y
//   LightSprite::list;                   // every enabled LightSprite
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "world/MeshSprite.h"

class LightSprite : public MeshSprite {
 public:
  static inline std::vector<engine::Handle<LightSprite>> list;
  engine::Vector3 lightOrigin{0, 0, 1};

  void UpdateMeshData(bool forceUpdate) override;
  void SetWorldPosToUV1();

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Matrix4x4 _lastLocalToWorldMatrix;
  engine::Vector3 _lastLightOrigin;
};
