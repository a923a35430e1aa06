// Puts its object on the first particle of the particle system on its target.
//
//   fp->target = sparks;          // the object holding the ParticleSystem
//   fp->offset = {0, 0.5f, 0};
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

class FollowParticle : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> target;
  engine::Vector3 offset;

  static void RegisterComponentType();

 protected:
  void LateUpdate() override;

 private:
  engine::Handle<engine::ParticleSystem> m_system;
  bool m_looked = false;
  engine::Particle m_buffer;
};
