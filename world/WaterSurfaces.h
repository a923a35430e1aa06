// Animated water: the far water's wave offset, the city's inner water (tiling and offset
// scrolled over time on its shared material) and the outskirts' water (offset scrolled on its
// own material copy).
//
//   auto* w = surface->AddComponent<CityInWater>();
//   w->tailingYSpeed = 0.3f;          // tiling y climbs 0.3 a second, wrapping in its range
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace Pelkar::Environment {

class WaterFarAway : public engine::Behaviour {
 public:
  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Handle<engine::Transform> _water;
};

}  // namespace Pelkar::Environment

class CityInWater : public engine::Behaviour {
 public:
  float tailingYSpeed = 0;
  float offsetYSpeed = 0;
  float tailingX = 0;
  float offsetX = 0;
  engine::Vector2 tailingYRange{9.9995f, 10.0005f};
  engine::Vector2 OffsetYRange{0, 1};

  float tailingY() const { return m_tailingY; }
  float offsetY() const { return m_offsetY; }

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Material> material;
  float m_tailingY = 0;
  float m_offsetY = 0;
};

class CityOutWater : public engine::Behaviour {
 public:
  engine::Vector2 offsetSpeed{0, 0};
  engine::Vector2 offsetVal() const { return m_offsetVal; }

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Material* material = nullptr;  // the renderer's own copy, freed with it
  engine::Handle<engine::Renderer> m_renderer;
  engine::Vector2 m_offsetVal{0, 0};
};
