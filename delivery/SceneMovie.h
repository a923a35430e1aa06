// The intro scene's player: plays the intro movie, then opens "SceneLogin".
//
//   scene data: {"type": "SceneMovie", "fields": {"moviePath": "movie/cg.mp4"}}
//   SceneMovie::RegisterComponentType();
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class SceneMovie : public engine::Behaviour {
 public:
  static constexpr const char* kNextScene = "SceneLogin";

  // In the installed data.
  std::string moviePath = "movie/cg.mp4";

  static void RegisterComponentType();

 protected:
  void Start() override;

 private:
  engine::Routine PlayMovie();
};
