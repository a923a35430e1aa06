// Deterministic tables and pictures: a fixed-seed generator, no clock, no platform random.
#include "engine/render/ShaderData.h"

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/PngCodec.h"
#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

uint16_t Half(float f) {
  // Values here are in -4..4 and not tiny: the normal case of the conversion is enough.
  if (f == 0) return 0;
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  const uint32_t sign = (bits >> 16) & 0x8000;
  const int exponent = static_cast<int>((bits >> 23) & 0xff) - 127 + 15;
  const uint32_t mantissa = (bits >> 13) & 0x3ff;
  if (exponent <= 0) return static_cast<uint16_t>(sign);
  return static_cast<uint16_t>(sign | (static_cast<uint32_t>(exponent) << 10) | mantissa);
}

template <class T>
void Append(std::vector<uint8_t>& out, T value) {
  const size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &value, sizeof(T));
}

}  // namespace

std::vector<uint8_t> ShaderData::Curl() {
  std::vector<uint8_t> out;
  for (int row = 0; row < 10; ++row)
    for (int step = 0; step < 10; ++step) {
      const float s = step / 9.0f, r = row / 9.0f;
      Append(out, std::sin(s * 3.1415927f) * (0.5f + 0.5f * r));
      Append(out, s * s);
      Append(out, 1.0f - 0.5f * s);
      Append(out, 1.0f);
    }
  return out;
}

std::vector<uint8_t> ShaderData::Smash() {
  std::vector<uint8_t> out;
  out.reserve(256 * 256 * 8);
  Lcg rng{20240601u};
  for (int i = 0; i < 256 * 256; ++i) {
    Append(out, Half(rng.Next() * 4 - 2));
    Append(out, Half(rng.Next() * 4 - 2));
    Append(out, Half(rng.Next() * 2 - 1));
    Append(out, Half(rng.Next() * 3.1415927f));
  }
  return out;
}

std::vector<uint8_t> ShaderData::DissolvePng() {
  constexpr int kSize = 128, kCells = 8;
  Lcg rng{7u};
  float grid[kCells + 1][kCells + 1];
  for (auto& row : grid)
    for (float& v : row) v = rng.Next();
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float fx = x * kCells / static_cast<float>(kSize), fy = y * kCells / static_cast<float>(kSize);
      const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      const float tx = fx - ix, ty = fy - iy;
      const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
      const float v = (grid[iy][ix] * (1 - sx) + grid[iy][ix + 1] * sx) * (1 - sy) +
                      (grid[iy + 1][ix] * (1 - sx) + grid[iy + 1][ix + 1] * sx) * sy;
      const auto g = static_cast<uint8_t>(std::lround(v * 255));
      rgba.insert(rgba.end(), {g, g, g, 255});
    }
  return PngCodec::Encode(kSize, kSize, rgba);
}

std::vector<uint8_t> ShaderData::ShapeFadePng() {
  constexpr int kSize = 128;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::fmin(1.0f, std::fmax(0.0f, (0.45f - d) / 0.05f));
      rgba.insert(rgba.end(), {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
    }
  return PngCodec::Encode(kSize, kSize, rgba);
}

bool ShaderData::WriteAll(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir + ": " + ec.message();
    return false;
  }
  const std::pair<const char*, std::vector<uint8_t>> files[] = {
      {"curl.bytes", Curl()}, {"smash.bytes", Smash()}, {"dissolve.png", DissolvePng()}, {"shapefade.png", ShapeFadePng()}};
  for (const auto& [name, bytes] : files)
    if (!WriteFileAtomically(dir + "/" + name, std::string(bytes.begin(), bytes.end()), error)) return false;
  return true;
}

}  // namespace engine
