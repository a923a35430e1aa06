// The delayed emission.
#include "world/ParticleDelayEmit.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

void ParticleDelayEmit::Start() {
  ps = GetComponent<engine::ParticleSystem>();
  if (ps.get() == nullptr) set_enabled(false);
}

void ParticleDelayEmit::OnEnable() { m_wait = StartCoroutine(Emit()); }

engine::Routine ParticleDelayEmit::Emit() {
  co_await engine::WaitForSeconds{delaySec};
  // The system may be gone, or the first enable came before Start looked it up.
  if (ps.get() == nullptr) ps = GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* p = ps.get()) p->Play();
}

void ParticleDelayEmit::OnDisable() {
  if (IsRoutineRunning(m_wait)) StopCoroutine(m_wait);
  if (engine::ParticleSystem* p = ps.get()) p->Stop();
}

void ParticleDelayEmit::RegisterComponentType() {
  engine::ComponentType::Register<ParticleDelayEmit>("ParticleDelayEmit").Field("delaySec", &ParticleDelayEmit::delaySec);
}
