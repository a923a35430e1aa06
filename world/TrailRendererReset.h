// Clears the trails under its object whenever it is enabled again, so a reused effect does
// not draw a streak from where it was.
//
//   scene data: {"type": "TrailRendererReset"}
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class TrailRendererReset : public engine::Behaviour {
 public:
  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::vector<engine::Handle<engine::TrailRenderer>> renders;
};
