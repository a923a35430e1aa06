// Plays the particle system of its object some time after each enable; disabling stops it.
//
//   scene data: {"type": "ParticleDelayEmit", "fields": {"delaySec": 0.3}}
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

class ParticleDelayEmit : public engine::Behaviour {
 public:
  float delaySec = 1;

  static void RegisterComponentType();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Emit();
  engine::Handle<engine::ParticleSystem> ps;
  engine::RoutineHandle m_wait;
};
