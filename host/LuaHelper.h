// The scripts' game-level services: templates, atlases and scenes, further script files,
// sprites by png name, timers, the store page, the language, the error log, and the one place
// that ties script function references to a scene object's life (AddLuaFunction).
//
//   lua: LuaHelper.LoadPrefab("LoginPanel", parent, function(go) ... end)   -- one-shot
//   lua: LuaHelper.LoadAtlas("CommonAtlas", function() ... end)             -- once, no argument
//   lua: LuaHelper.AddLuaFunction(go, fn)            -- released when go is destroyed
//
// One-shot callbacks are released however the request ends: after their call (also one
// that raised; the error goes on), or when the request ends uncalled. Guarded functions log
// the exception prefix and the message instead of raising.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/lua/Lua.h"
#include "engine/math/Vector4.h"

class LuaHelper {
 public:
  using Function = engine::lua::FunctionRef;

  // -- Content loading and scripts -----------------------------------------------------------
  static void LoadPrefab(const std::string& name, engine::GameObject* parent, Function callback);
  static void LoadPrefab(const std::string& name, Function callback);
  static void LoadAtlas(const std::string& atlasName, Function callback);
  static void LoadAtlasByImgName(const std::string& pngName, Function callback);
  static void LoadScene(const std::string& sceneName, Function function);
  static void LoadLuaFile(const std::string& path);
  // Text only: bytecode is refused. For the game's own code, never server or player text.
  static void ExecuteLuaCode(const std::string& code);
  static void BatchLoadLuaAsync(std::vector<std::string> classList, int numClassPerFrame,
                                std::vector<std::string> fileList, int numFilePerFrame, Function function);
  static void BatchCloneGameObject(engine::GameObject* source, engine::GameObject* parent, int number,
                                   const std::string& namePrefix, int firstIndex);

  // -- Sprites and images ----------------------------------------------------------------------
  static int SetImageComponent(engine::GameObject* go, const std::string& pngName, bool resetPivot);
  static int SetSpriteRendererComponent(engine::GameObject* go, const std::string& pngName, float x, float y, float z);
  // The size follows only when the image shows the requested sprite; else a warning.
  static int SetImageComponentAndResize(engine::GameObject* go, const std::string& pngName, float scale,
                                        bool resetPivot);
  static void ChangeMaterialTexture(engine::GameObject* go, int index);

  // -- Widgets ---------------------------------------------------------------------------------
  static void SetCanvasGroupAlpha(engine::GameObject* go, float alpha);
  static void SetComponentStatus(engine::GameObject* go, const std::string& typeName, bool enabled);
  static void SetCountDownTimer(engine::GameObject* go, int endTime, bool alwaysShowHours, Function endCallback,
                                const std::string& format, Function updateCallback);
  static void StopCountDownTimer(engine::GameObject* go);
  static void StartSceneFade(bool fadeIn, float fadeTime);

  // -- Rendering globals ----------------------------------------------------------------------
  static void SetAOEShaderGlobalRotation(float rotation);
  static void SetAOEShaderGlobalVector(const std::string& name, engine::Vector4 value);
  static void SetShaderGlobalMaximumLOD(int level);

  // -- Platform --------------------------------------------------------------------------------
  static void SetBackgroundLoadingPriority(bool high);
  static void GoToStore();
  static std::string GetCurrentLanguage();
  static void SetCurrentLanguage(const std::string& code);
  static void LogError(const std::string& text);

  // -- Script function references --------------------------------------------------------------
  static void AddLuaFunction(engine::GameObject* go, Function function);
  static void DisposeLuaFunction(engine::GameObject* go);
};

// Registers the static library "LuaHelper" in the global module.
class LuaHelperWrap {
 public:
  static void Register(const engine::lua::ModuleBuilder& module);
};
