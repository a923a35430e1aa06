// Global shader values of the custom lights: one global point light (CustomPointLight), indexed
// point lights for the fog-dissolve shader (CustomLightFogDissolve) with a looping and a
// one-shot animator and the manager that parks absent ones, the effect light's position
// (FxLightPositionUpdate) and a one-shot setter of global textures (GlobalShaderTexture).
//
//   auto* light = go->AddComponent<CustomLightFogDissolve>();
//   light->pointLightIndex = 2;   // "_PointLightPosition2", "_PointLightAttenParam2"
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "world/WorldFields.h"

class CustomPointLight : public engine::Behaviour {
 public:
  engine::Vector4 _PointLightAttenParam;
  engine::Color _PointLightColor{1, 1, 1, 1};
  static void RegisterComponentType();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

class CustomLightFogDissolve : public engine::Behaviour {
 public:
  int pointLightIndex = 1;
  engine::Vector4 pointLightAttenParam;

  // Times the indexed names were built, by every instance (they are built once per index).
  static inline int namesBuilt = 0;
  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void BuildNames();
  int m_built_index = 1;
  std::string m_position_name;
  std::string m_atten_name;
};

class CustomLightFogDissolveAnim : public engine::Behaviour {
 public:
  engine::Vector3 pointLightAttenParam1;
  engine::Vector3 pointLightAttenParam2;
  float duration = 1;
  engine::AnimationCurve curve;
  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  float m_elapsed = 0;
  engine::Handle<CustomLightFogDissolve> m_light;
};

class CustomLightFogDissolveIntensityAnim : public engine::Behaviour {
 public:
  float beginIntensity = 0;
  float endIntensity = 1;
  float duration = 1;
  engine::AnimationCurve curve;
  static void RegisterComponentType();

 protected:
  void Update() override;

 private:
  float m_elapsed = 0;
  engine::Handle<CustomLightFogDissolve> m_light;
};

class CustomLightFogDissolveMgr : public engine::Behaviour {
 public:
  int maxLightNum = 3;
  static void RegisterComponentType();

 protected:
  void Awake() override;
};

class FxLightPositionUpdate : public engine::Behaviour {
 public:
  static void RegisterComponentType();

 protected:
  void Update() override;
};

struct GlobalShaderTextureSetting {
  std::string name;
  engine::Handle<engine::Texture> texture;
  static constexpr auto Fields() {
    return std::make_tuple(world::F("name", &GlobalShaderTextureSetting::name),
                           world::F("texture", &GlobalShaderTextureSetting::texture));
  }
};

class GlobalShaderTexture : public engine::Behaviour {
 public:
  std::optional<std::vector<std::optional<GlobalShaderTextureSetting>>> settings;
  static void RegisterComponentType();

 protected:
  void Start() override;
};
