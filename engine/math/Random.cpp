// The xorshift128 source behind engine::Random.
#include "engine/math/Random.h"

#include <cmath>
#include <random>

#include "engine/math/Mathf.h"

namespace engine {

Random& Random::Shared() {
  static Random shared(static_cast<int>(std::random_device{}()));
  return shared;
}

void Random::InitState(int seed) {
  // Spread the seed over the four words with the classic 1812433253 recurrence, so
  // neighbouring seeds start far apart and the state is never all zero.
  m_x = static_cast<std::uint32_t>(seed);
  m_y = m_x * 1812433253u + 1u;
  m_z = m_y * 1812433253u + 1u;
  m_w = m_z * 1812433253u + 1u;
}

std::uint32_t Random::Next() {
  const std::uint32_t t = m_x ^ (m_x << 11);
  m_x = m_y;
  m_y = m_z;
  m_z = m_w;
  m_w = m_w ^ (m_w >> 19) ^ t ^ (t >> 8);
  return m_w;
}

float Random::value() {
  // 23 bits over 2^23 - 1 steps, so both 0 and 1 are reachable and every step is exact.
  return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) { return Mathf::LerpUnclamped(min, max, value()); }

int Random::Range(int min, int max) {
  if (min == max) return min;
  // Spans up to 2^32 - 1 fit in 32 unsigned bits; the arithmetic wraps safely there.
  if (min < max) {
    const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    return static_cast<int>(static_cast<std::uint32_t>(min) + Next() % span);
  }
  const std::uint32_t span = static_cast<std::uint32_t>(min) - static_cast<std::uint32_t>(max);
  return static_cast<int>(static_cast<std::uint32_t>(min) - Next() % span);
}

Vector2 Random::insideUnitCircle() {
  // Square root of the radius draw: uniform by area, not bunched at the centre.
  const float radius = std::sqrt(value());
  const float angle = value() * 2.0f * Mathf::PI;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::insideUnitSphere() {
  // A uniform direction (z uniform in -1..1, longitude uniform) at a cube-root radius.
  const float z = Range(-1.0f, 1.0f);
  const float angle = value() * 2.0f * Mathf::PI;
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  const float radius = std::cbrt(value());
  return {radius * ring * std::cos(angle), radius * ring * std::sin(angle), radius * z};
}

}  // namespace engine
