// Seeded value-noise shakes, summed and faded.
#include "engine/camerarig/CameraShake.h"

#include <cmath>
#include <cstdint>

#include "engine/camerarig/CameraRig.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A lattice value in [-1, 1] from an integer point, the axis and the seed.
float Lattice(std::int64_t i, int axis, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(axis + 1) * 0x85EBCA77u;
  h ^= static_cast<std::uint32_t>(seed) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2 - 1;
}

float Fade(const CameraShake::ShakeRecord& r, float age) {
  if (age < r.fadeInTime) return age / r.fadeInTime;
  const float out = age - (r.fadeInTime > 0 ? r.fadeInTime : 0);
  if (!(r.fadeOutTime > 0)) return out > 0 ? 0.0f : 1.0f;
  return out < r.fadeOutTime ? 1 - out / r.fadeOutTime : 0.0f;
}

}  // namespace

void CameraShake::Awake() {
  if (s_instance != nullptr && s_instance != this) {
    Log::Warning("a second CameraShake was made; the newer one shakes");
  }
  s_instance = this;
  // The rig's pass applies the shake; a scene with a shake but no rig still needs it run.
  static const int hook = Player::AddHook(FrameHook::AfterLateUpdate, [] {
    if (CameraShake* s = s_instance; s != nullptr && s->GetComponent<CameraRig>() == nullptr)
      s->Apply(Time::deltaTime(), false);
  });
  (void)hook;
}

void CameraShake::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void CameraShake::Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  ShakeRecord r{magnitude, roughness, fadeInTime, fadeOutTime};
  m_records.push_back(r);
  // Each shake reads the noise from a different stretch, so two equal shakes do not cancel
  // into one doubled copy.
  m_active.push_back({r, 0, static_cast<float>(m_records.size()) * 17.31f});
}

float CameraShake::Noise(float x, int axis) const {
  const float f = std::floor(x);
  const auto i = static_cast<std::int64_t>(f);
  float t = x - f;
  t = t * t * (3 - 2 * t);
  const float a = Lattice(i, axis, seed), b = Lattice(i + 1, axis, seed);
  return a + (b - a) * t;
}

void CameraShake::Apply(float dt, bool placed) {
  Vector3 sum;
  for (size_t k = 0; k < m_active.size();) {
    Live& s = m_active[k];
    s.age += dt;
    const float fade = Fade(s.record, s.age);
    const bool over = s.age >= (s.record.fadeInTime > 0 ? s.record.fadeInTime : 0) +
                                   (s.record.fadeOutTime > 0 ? s.record.fadeOutTime : 0);
    const float x = s.phase + s.age * s.record.roughness;
    if (!over && std::isfinite(fade)) {
      sum = sum + Vector3(Noise(x, 0), Noise(x, 1), Noise(x, 2)) * (s.record.magnitude * fade);
      ++k;
    } else {
      m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  Transform* t = transform();
  // The last offset is still in the position unless the rig placed the camera afresh.
  const Vector3 base = placed ? t->position() : t->position() - m_applied;
  t->set_position(base + sum);
  m_applied = sum;
}

void CameraShake::RegisterComponentType() {
  ComponentType::Register<CameraShake>("CameraShake").Field("seed", &CameraShake::seed);
}

}  // namespace engine
