// Platform questions and world-to-canvas positions.
#include "host/LuaUtil.h"

#include "engine/core/Application.h"

// Two platform questions answer from the engine's current platform. The short projection form only
// supplies the main camera and passes everything else to the long form, which does the arithmetic.
bool LuaUtil::IsAndroidPlatform() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool LuaUtil::IsIosPlatform() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

void LuaUtil::GetUIPosFromWorldPos(engine::RectTransform* canvas, float wx, float wy, float wz, Out& sx, Out& sy) {
  GetUIPosFromWorldPosition(engine::Camera::main(), canvas, wx, wy, wz, sx, sy);
}

void LuaUtil::GetUIPosFromWorldPosition(engine::Camera* camera, engine::RectTransform* canvas, float wx, float wy,
                                        float wz, Out& sx, Out& sy) {
  // Returns before either out value is written, so both keep what they held on entry. This also
  // covers a scene without a main camera.
  if (camera == nullptr || canvas == nullptr) return;
  const engine::Vector3 v = camera->WorldToViewportPoint({wx, wy, wz});
  const engine::Rect r = canvas->rect();
  const engine::Vector2 pivot = canvas->pivot();
  // On a canvas 200 wide with pivot 0.5, a viewport x of 0.75 gives 150 - 100 = 50.
  sx.value = v.x * r.width - r.width * pivot.x;
  sy.value = v.y * r.height - r.height * pivot.y;
}

void LuaUtilWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("LuaUtil")
      .Func("IsAndroidPlatform", &LuaUtil::IsAndroidPlatform)
      .Func("IsIosPlatform", &LuaUtil::IsIosPlatform)
      .Func("GetUIPosFromWorldPos", &LuaUtil::GetUIPosFromWorldPos)
      .Func("GetUIPosFromWorldPosition", &LuaUtil::GetUIPosFromWorldPosition)
      .End();
}
