// The scripts' widget functions: each acts on one scene object ("go") and one of its UI
// components. A nil object or a missing component does nothing (getters give "", 0 or
// false) unless the function says it raises; script callbacks wired here are tied to the
// object (LuaHelper::AddLuaFunction) and called with the component's value at the event.
//
//   lua: GantryWrap.SetButtonClickHandle(go, function() ... end)
//   lua: GantryWrap.SetSliderOnValueChanged(go, function(v) ... end)
//   lua: GantryWrap.CallAsyncNextFrames(function(i) ... end, 3)   -- i = 0, 1, 2 in the next frames
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/math/Color.h"
#include "host/ScriptBytes.h"

class GantryWrap {
 public:
  using Function = engine::lua::FunctionRef;

  // -- Buttons ---------------------------------------------------------------------------------
  static void SetButtonClickHandle(engine::GameObject* go, Function function);
  static void InvokeButtonClickHandle(engine::GameObject* go);
  static void SetButtonInteractable(engine::GameObject* go, bool status, float silentDuration);

  // -- Texts -----------------------------------------------------------------------------------
  static void SetTextContent(engine::GameObject* go, ScriptBytes text, int fontSize);
  static std::string GetTextContent(engine::GameObject* go);
  static void SetTextAlignment(engine::GameObject* go, int anchor);
  static void Set3DTextContent(engine::GameObject* go, const std::string& text);

  // -- Images and sprites ----------------------------------------------------------------------
  static void SetImageFillAmount(engine::GameObject* go, float value);
  static void SetImageAlpha(engine::GameObject* go, float alpha);
  static void Set2DSpriteColor(engine::GameObject* go, engine::Color color);
  // Raises for a nil object or one without a sprite renderer.
  static void ChangeSpriteRendererSortingOrder(engine::GameObject* go, int order);

  // -- Sliders and toggles ---------------------------------------------------------------------
  static void SetSliderMaxValue(engine::GameObject* go, float value);
  static void SetSliderMinValue(engine::GameObject* go, float value);
  static void SetSliderValue(engine::GameObject* go, float value);
  static float GetSliderValue(engine::GameObject* go);
  static float GetSliderMinValue(engine::GameObject* go);
  static float GetSliderMaxValue(engine::GameObject* go);
  static void SetSliderOnValueChanged(engine::GameObject* go, Function function);
  static void RemoveSliderOnValueChanged(engine::GameObject* go);
  static void SetToggleStatus(engine::GameObject* go, bool status);
  static bool GetToggleStatus(engine::GameObject* go);
  static void SetToggleOnValueChanged(engine::GameObject* go, Function function);

  // -- Fades over the object and its active children, in unscaled time --------------------------
  static void FadeColor(engine::GameObject* go, engine::Color from, engine::Color to, float duration);
  static void FadeAlpha(engine::GameObject* go, float from, float to, float duration);

  // -- Materials -------------------------------------------------------------------------------
  static void ChangeMaterial(engine::GameObject* go, int index);
  static void ChangeRendererMaterial(engine::GameObject* go, int index);
  static void ChangeSpriteMaterial(engine::GameObject* go, int index);
  static void ChangeMaterials(engine::GameObject* go, int index);
  // Raises for a nil object, a negative index or an object without a renderer.
  static void ChangeSkinMaterial(engine::GameObject* go, int index);

  // -- Canvases, layers and cameras ------------------------------------------------------------
  // Raises for a nil object.
  static void SetCanvasOrder(engine::GameObject* go, int order, bool needsRaycaster);
  // An unknown layer name changes nothing and warns with the name. Raises for a nil object.
  static void SetGameObjectLayer(engine::GameObject* go, const std::string& layerName);
  static void OpenLayer(engine::GameObject* cameraObject, const std::string& layerName);

  // -- Animators -------------------------------------------------------------------------------
  static bool IsAnimatorInStateInfo(engine::GameObject* go, const std::string& stateName);
  static void ResetAllTrigger(engine::GameObject* go);
  // Plays the current state of layer 0 from percentage / 100; raises without an animator.
  static void SetAnimatorCycleOffset(engine::GameObject* go, int percentage);

  // -- Scenes, assets and routines -------------------------------------------------------------
  static std::string GetCurSceneName();
  static void UnloadUnusedAssets();
  static void ClearCachedSprites();
  // Calls function(i) for i = 0 .. callCount - 1, one call a frame from the next frame, on
  // the persistent root object; a scene switch through ResourceMgr ends it uncalled.
  static void CallAsyncNextFrames(Function function, int callCount);
};

class GantryExtension {
 public:
  // The object and every object under it, inactive ones too, on one layer.
  static void SetLayer(engine::GameObject* go, int layer);
};

// Registers the static library "GantryWrap" in the global module.
class GantryWrapWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
