// Fog for the world map: a fog volume that feeds its material height, distance and scene fog
// parameters before it renders, a camera switch for depth textures, and a global height-fog
// setter for every shader.
//
//   auto* fog = volume->AddComponent<Pelkar::Environment::FogArea>();   // on the fog's renderer
//   fog->height = 3; fog->set_heightDensity(4);
//   // each render: "_HeightParams", "_DistanceParams", "_SceneFogParams", "_SceneFogMode"
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Renderer.h"

namespace Pelkar::Environment {

// The distance fog starts at for a camera at c: startDistance, or the distance to the end
// point less startDistance.
float FogDistance(engine::Vector3 c, const engine::Transform* endPoint, float startDistance);
// (height, c.y − height, 1 when c.y − height ≤ 0 else 0, heightDensity × 0.5).
engine::Vector4 FogHeightParams(engine::Vector3 c, float height, float heightDensity);

class FogArea : public engine::Behaviour, public engine::RenderCallbacks {
 public:
  bool useRadialDistance = false;
  float height = 1;
  float startDistance = 0;
  engine::Handle<engine::Transform> endPoint;

  float heightDensity() const { return m_heightDensity; }
  // Kept within 0.001 to 10.
  void set_heightDensity(float v);

  void OnWillRenderObject() override;
  static void RegisterComponentType();

 protected:
  void Start() override;

 private:
  float m_heightDensity = 2;
  engine::Handle<engine::Renderer> _fogRenderer;
  engine::Handle<engine::Material> _fogMaterial;
};

class FogAreaDepth : public engine::Behaviour {
 protected:
  void Start() override;
};

class FogSetting : public engine::Behaviour {
 public:
  float height = 1;
  float startDistance = 0;
  engine::Handle<engine::Transform> endPoint;

  float heightDensity() const { return m_heightDensity; }
  void set_heightDensity(float v);

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  float m_heightDensity = 2;
  static inline int s_startDistanceId = -1;
  static inline int s_heightParamsId = -1;
};

}  // namespace Pelkar::Environment
