// The scripts' entry point for the city outskirts: finds the component on the given object
// and passes the call on; every failure is caught and logged with the exception prefix.
//
//   lua: local H = Binding.GetType("CityOutHelper")
//   lua: H.SetMarchArmy(go, Vector3.New(0, 0, 0), Vector3.New(4, 0, 0), 0, 1, 4, function() end)
//   lua: H.SetWaterMaskIndex(river, 6)     -- every vertex red 0.5, green 0.5
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/lua/FunctionRef.h"
#include "engine/lua/Lua.h"
#include "engine/math/Vector3.h"

class CityOutHelper {
 public:
  static void SetGrassAndMask2Shader(engine::GameObject* go, int32_t textureId, float grassU, float grassV,
                                     float tiling1, float tiling2);
  static void SetWaterMaskIndex(engine::GameObject* river, int32_t maskIndex);
  static void SetMarchArmy(engine::GameObject* go, engine::Vector3 src, engine::Vector3 dst, float firstCall,
                           float repeatRate, float totalTime, engine::lua::FunctionRef onFinishedCallback);
  static void SetMarchPath(engine::GameObject* go, engine::Vector3 src, engine::Vector3 dst, int32_t unitWidth,
                           float interval, float uvXIncrement, bool ignorePhase1);
};

// In no module: scripts take it with Binding.GetType("CityOutHelper").
struct CityOutHelperWrap {
  static void Register(lua_State* L);
};

// Registers the outskirts' component types.
void RegisterCityOutTypes();
