// The active scene's render settings: fog, ambient light, lightmaps.
//
//   engine::RenderSettings::fog = true;
//   engine::RenderSettings::fogMode = engine::FogMode::Linear;   // 1; 2 exp, 3 exp squared
//   engine::RenderSettings::fogStartDistance = 10;
//   engine::LightmapSettings::lightmaps = {{&color_tex, nullptr, nullptr}};
// Cameras hand these to the shaders as "_FogColor", "_FogParams", "_AmbientLight" and the
// keywords FOG_LINEAR, FOG_EXP, FOG_EXP2 and LIGHTMAP_ON.
#pragma once

#include <vector>

#include "engine/assets/Texture.h"
#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct RenderSettings {
  static inline bool fog = false;
  static inline FogMode fogMode = FogMode::ExponentialSquared;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
  static inline float fogDensity = 0.01f;
  static inline float fogStartDistance = 0;
  static inline float fogEndDistance = 300;
  static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  static void Reset();
};

struct LightmapData {
  Handle<Texture> lightmapColor;
  Handle<Texture> lightmapDir;
  Handle<Texture> shadowMask;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

class LightProbes;

struct LightmapSettings {
  static inline std::vector<LightmapData> lightmaps;
  static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
  // The scene's light probes (held weakly); SetLightProbes tetrahedralises them.
  static inline Handle<LightProbes> lightProbes;
  static void SetLightProbes(LightProbes* probes);
};

inline void RenderSettings::Reset() {
  fog = false;
  fogMode = FogMode::ExponentialSquared;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogDensity = 0.01f;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientLight = {0.2f, 0.2f, 0.2f, 1};
  LightmapSettings::lightmaps.clear();
  LightmapSettings::lightmapsMode = LightmapsMode::NonDirectional;
  LightmapSettings::lightProbes = nullptr;
}

}  // namespace engine
