// A behaviour that writes one log line per frame: the sample install's heartbeat.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace ferrule {

class FrameLogger : public engine::Behaviour {
 public:
  // Prefix of each line; set from scene data.
  std::string label = "frame";
  // Log every Nth frame only (1: every frame).
  int every = 1;

  static void Register();

 protected:
  void Update() override;
};

}  // namespace ferrule
