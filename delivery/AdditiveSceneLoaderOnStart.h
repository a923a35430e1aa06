// Adds a configured list of scenes to the current one when it first updates.
//
//   scene data: {"type": "AdditiveSceneLoaderOnStart", "fields": {"sceneList": ["Hud", "Fx"]}}
//   loader->LoadAllScenes();     // each scene of the list, added at once, in list order
//   loader->UnloadAllScenes();   // every open scene but the active one, in the background
//   AdditiveSceneLoaderOnStart::RegisterComponentType();   // also by name: the two methods
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class AdditiveSceneLoaderOnStart : public engine::Behaviour {
 public:
  std::vector<std::string> sceneList;

  // Both do nothing unless the application is playing.
  void LoadAllScenes();
  void UnloadAllScenes();

  static void RegisterComponentType();

 protected:
  void Start() override { LoadAllScenes(); }
};
