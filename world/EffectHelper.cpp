// Particle recolouring.
#include "world/EffectHelper.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

// Writes the colour before toggling the object, so the restart already uses it; obj ends active
// even if it came in inactive.
void EffectHelper::SetParticleSystemColor(engine::GameObject* obj, engine::Color color) {
  if (obj == nullptr) {
    engine::Log::Error("gameObject is null");
    return;
  }
  for (engine::ParticleSystem* ps : ComponentsUnder<engine::ParticleSystem>(obj)) ps->startColor = color;
  obj->SetActive(false);
  obj->SetActive(true);
}
