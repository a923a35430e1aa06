// The first scene's gate: waits for the store's expansion file, then opens the launcher.
//
//   scene data: {"name": "OBBCheck", "components": [{"type": "OBBCheckDownload"}]}
//   OBBCheckDownload::RegisterComponentType();   // once, before scenes load
//
// Every frame it asks the expansion-file downloader for its folder; with the main file there
// it loads "SceneLaunch" in place of its own scene, else it asks for the download again.
#pragma once

#include "engine/core/Behaviour.h"

class OBBCheckDownload : public engine::Behaviour {
 public:
  static constexpr const char* kNextScene = "SceneLaunch";

  static void RegisterComponentType();

 protected:
  void Update() override;
};
