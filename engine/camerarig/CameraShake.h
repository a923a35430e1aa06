// Camera shake: seeded smooth noise added to the camera after the rig has placed it.
//
//   engine::CameraShake::Instance();                 // nullptr until a scene has one
//   shake->Shake(0.5f, 10, 0.1f, 0.4f);               // amplitude, frequency (Hz), fade in, out
//   shake->records();                                 // every shake asked for, in order
//
// Shakes add: each is magnitude x fade x noise per axis, the fade rising linearly over
// fadeInTime then falling over fadeOutTime, after which the shake ends. The noise is value
// noise with smooth steps between seeded lattice values, so the same seed and frames give
// the same offsets.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class CameraShake : public Behaviour {
 public:
  struct ShakeRecord {
    float magnitude = 0;
    float roughness = 0;
    float fadeInTime = 0;
    float fadeOutTime = 0;
  };

  int seed = 1;

  static CameraShake* Instance() { return s_instance; }

  void Shake(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  const std::vector<ShakeRecord>& records() const { return m_records; }
  int activeCount() const { return static_cast<int>(m_active.size()); }
  // The offset applied in the last frame.
  Vector3 offset() const { return m_applied; }

  // Advances the live shakes by dt and moves this object by their summed offset; placed
  // tells that something set the object's position afresh this frame.
  void Apply(float dt, bool placed);

  static void RegisterComponentType();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Live {
    ShakeRecord record;
    float age = 0;
    float phase = 0;  // noise offset: each shake reads its own stretch
  };
  float Noise(float x, int axis) const;

  std::vector<ShakeRecord> m_records;
  std::vector<Live> m_active;
  Vector3 m_applied;
  static inline CameraShake* s_instance = nullptr;
};

}  // namespace engine
