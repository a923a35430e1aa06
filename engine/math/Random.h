// Seeded pseudo-random numbers: a shared source for the game and instances for tests and tools.
//
// xorshift128: fast, 128 bits of state, and the same sequence on every platform for a seed.
//
//   engine::Random rng(42);
//   rng.value();              // in [0, 1], both ends possible
//   rng.Range(1, 7);          // a die: 1..6, never 7
//   rng.Range(-1.0f, 1.0f);   // in [-1, 1]
//   engine::Random::Shared().InitState(7);  // the game-wide source
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
 public:
  // A source seeded with seed.
  explicit Random(int seed = 0) { InitState(seed); }

  // The game-wide source, seeded from the system's entropy at first use.
  static Random& Shared();

  // Restarts the sequence: the same seed gives the same numbers.
  void InitState(int seed);

  // A float in [0, 1], 0 and 1 included.
  float value();
  // A float in [min, max], both included.
  float Range(float min, float max);
  // An int in [min, max): max is never returned unless min == max. With min > max the
  // range is read the other way round: (max, min].
  int Range(int min, int max);
  // A point in the disc of radius 1, uniform by area.
  Vector2 insideUnitCircle();
  // A point in the ball of radius 1, uniform by volume.
  Vector3 insideUnitSphere();

 private:
  std::uint32_t Next();

  std::uint32_t m_x = 0, m_y = 0, m_z = 0, m_w = 0;
};

}  // namespace engine
