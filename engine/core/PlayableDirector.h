// The timeline player on a scene object; the animation layer fills it in later.
//
//   auto* director = go->AddComponent<engine::PlayableDirector>();
//   director->time;   // 0
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Declared now so timeline callbacks have a type to name; the timeline adds the rest.
class PlayableDirector : public Behaviour {
 public:
  double time = 0;

  static void RegisterComponentType() {
    ComponentType::Register<PlayableDirector>("PlayableDirector").Field("time", &PlayableDirector::time);
  }
};

}  // namespace engine
