// Positions, rotations, scales and rectangle sizes of scene objects from plain numbers, so
// the scripts build no vector objects for the common cases. Every function does nothing
// (the getters give zeros) for an absent or destroyed object, and the rectangle functions
// also for an object without a rectangle transform.
//
//   TransformHelper::SetGameObjectPos(go, 1, 2, 3);
//   lua: local x, y, z = TransformHelper.GetGameObjectPos(go, 0, 0, 0)   -- placeholders
//   lua: TransformHelper.SetRectTransfromSize(go, 100.7, 50.2)          -- (100, 50)
#pragma once

#include "engine/core/GameObject.h"
#include "engine/lua/Lua.h"

class TransformHelper {
 public:
  using Out = engine::lua::Placeholder<float>;

  static void SetRectTransfromSize(engine::GameObject* obj, int width, int height);
  static void SetRectTransfromPos(engine::GameObject* obj, int x, int y);
  static void SetGameObjectPos(engine::GameObject* obj, float x, float y, float z);
  static void SetAnchoredPosition(engine::GameObject* obj, float x, float y);
  static void SetAnchoredPosition3D(engine::GameObject* obj, float x, float y, float z);
  static void GetGameObjectPos(engine::GameObject* obj, Out& x, Out& y, Out& z);
  static void SetGameObjectLocalPos(engine::GameObject* obj, float x, float y, float z);
  static void GetGameObjectLocalPos(engine::GameObject* obj, Out& x, Out& y, Out& z);
  // Looks along (x, y, z) with the object's current world up as the hint; nothing for the
  // zero vector. Along the up itself, the old backward serves as the up.
  static void SetGameObjectRotation(engine::GameObject* obj, float x, float y, float z);
  static void SetGameObjectRotationByEuler(engine::GameObject* obj, float x, float y, float z);
  static void GetGameObjectLocalAngles(engine::GameObject* obj, Out& x, Out& y, Out& z);
  static void SetGameObjectLocalScale(engine::GameObject* obj, float x, float y, float z);
  // Scale (0, 0, 0) and (1, 1, 1): the active state is never touched.
  static void HideGameObject(engine::GameObject* obj);
  static void ShowGameObject(engine::GameObject* obj);
  static void SetRectTransformHeight(engine::GameObject* obj, float height);
  static void SetRectTransformWidth(engine::GameObject* obj, float width);
  static void SetGameObjectLocalScaleUniform(engine::GameObject* obj, float size);
};

// Registers the static library "TransformHelper" in the global module.
class TransformHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
