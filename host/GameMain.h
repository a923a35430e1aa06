// The boot controller: boots the scripts when it first updates and drives them every frame.
//
//   scene data: {"name": "FerruleApp", "components": [{"type": "GameMain"}], "children": [...]}
//   player.Step(dt);   // frame 1: SetUp (root object, script state, boot files, asset start)
//   player.Step(dt);   // the asset layer reports: "GameApp.Start"; from the next frame on,
//                      // the network pump and "GameApp.Update" every frame
//   player.Pause(true); player.Quit();   // "GameApp.OnApplicationPause", the quit step
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/lua/FunctionRef.h"

// Its state is static, shared by every instance and kept across scene loads. Exactly one
// instance runs the frame, pause and quit steps: the first that booted, while it lives (the
// one on the persistent root object); a later boot's instance only boots.
class GameMain : public engine::Behaviour {
 public:
  // The boot sequence. A failure inside (a boot file missing or failing) is logged with the
  // script's error text; the boot stops there and canUpdate stays false.
  void SetUp();
  // One call of the scripts' per-frame function with the server-corrected time.
  void CallLuaUpdateFunc();

  static engine::lua::FunctionRef updateFunc;
  static engine::lua::FunctionRef onApplicationPause;
  // A script state has been created once in this process (never reset).
  static bool inited;
  // The asset layer has reported success for the current boot.
  static bool canUpdate;

  // Back to process start (for tests): flags false, references and the frame runner empty.
  static void ResetForTests();

 protected:
  void Start() override { SetUp(); }
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

 private:
  void Boot();
  bool RunsFrameStep() const;
  static void OnAssetsReady();
  static void OnAssetsFailed(const std::string& error);
};
