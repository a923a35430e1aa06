// The followers' per-frame placement.
#include "world/FollowTarget.h"

#include "engine/core/ComponentType.h"
#include "world/FollowParticle.h"
#include "world/FollowTargetAdvanced.h"

// Moves objects after a target once a frame, in three ways: to its position plus an offset, on
// weighted axes, or onto a particle. Each one leaves its object where it is when the target is
// missing.
void FollowTarget::LateUpdate() {
  if (engine::Transform* t = target.get()) transform()->set_position(t->position() + offset);
}

void FollowTarget::RegisterComponentType() {
  engine::ComponentType::Register<FollowTarget>("FollowTarget")
      .Field("target", &FollowTarget::target)
      .Field("offset", &FollowTarget::offset);
}

// -- On chosen axes ------------------------------------------------------------------------

void FollowTargetAdvanced::Update() {
  engine::GameObject* go = target.get();
  if (go == nullptr) return;
  const engine::Vector3 to = go->transform()->position();
  engine::Transform* self = transform();
  const engine::Vector3 own = self->position();
  // The flag is a weight per axis. Flag (1, 0, 1) with the target at (4, 5, 6) and the object at
  // (1, 2, 3) gives (4, 2, 6).
  const engine::Vector3 keep = engine::Vector3::one - followFlag;
  self->set_position({to.x * followFlag.x + own.x * keep.x, to.y * followFlag.y + own.y * keep.y,
                      to.z * followFlag.z + own.z * keep.z});
}

void FollowTargetAdvanced::RegisterComponentType() {
  engine::ComponentType::Register<FollowTargetAdvanced>("FollowTargetAdvanced")
      .Field("target", &FollowTargetAdvanced::target)
      .Field("followFlag", &FollowTargetAdvanced::followFlag);
}

// -- On a particle -------------------------------------------------------------------------

void FollowParticle::LateUpdate() {
  engine::GameObject* go = target.get();
  if (go == nullptr) return;
  // The search runs once, even if it finds nothing, so a later change of target does not repeat
  // it.
  if (!m_looked) {
    m_looked = true;
    m_system = go->GetComponent<engine::ParticleSystem>();
  }
  engine::ParticleSystem* ps = m_system.get();
  if (ps == nullptr) return;
  // Without a live particle the buffer keeps the last one read.
  if (ps->particleCount() > 0) m_buffer = ps->GetParticles().front();
  // The particle position is applied as a local one, relative to this object's parent.
  transform()->set_localPosition(m_buffer.position + offset);
}

// The cached system and particle are run-time state and are not registered.
void FollowParticle::RegisterComponentType() {
  engine::ComponentType::Register<FollowParticle>("FollowParticle")
      .Field("target", &FollowParticle::target)
      .Field("offset", &FollowParticle::offset);
}
