// Platform questions, and world positions mapped onto a canvas, for the scripts.
//
//   LuaUtil::IsAndroidPlatform();
//   lua: local sx, sy = LuaUtil.GetUIPosFromWorldPos(canvasRect, wx, wy, wz, 0, 0)
//
// The canvas is given as its rectangle transform; the result is relative to its pivot in
// canvas units: sx = vx * W - W * px, sy = vy * H - H * py for the viewport point (vx, vy).
// An absent camera or canvas gives (0, 0); points behind the camera are not special.
#pragma once

#include "engine/core/RectTransform.h"
#include "engine/lua/Lua.h"
#include "engine/render/Camera.h"

class LuaUtil {
 public:
  using Out = engine::lua::Placeholder<float>;

  static bool IsAndroidPlatform();
  static bool IsIosPlatform();
  // With the scene's main camera.
  static void GetUIPosFromWorldPos(engine::RectTransform* canvas, float wx, float wy, float wz, Out& sx, Out& sy);
  static void GetUIPosFromWorldPosition(engine::Camera* camera, engine::RectTransform* canvas, float wx, float wy,
                                        float wz, Out& sx, Out& sy);
};

// Registers the static library "LuaUtil" in the global module.
class LuaUtilWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
