// Tiny WAV files made in tests, for this folder's tests and those of the layers above.
//
//   auto bytes = engine::testing::Pcm16Wav({0, 16384}, 1, 8000);   // two mono samples
//   auto silent = engine::testing::SilentWav(0.5, 8000);            // half a second
//   auto odd = engine::testing::WavBytes(3, 2, 44100, 32, raw);     // float stereo from raw bytes
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace engine::testing {

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// One chunk: id, little-endian size, body, and the pad byte of an odd body.
inline std::vector<std::uint8_t> Chunk(std::string_view id, std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> out(id.begin(), id.end());
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

// "RIFF", the size of the rest, "WAVE", then the chunks as given.
inline std::vector<std::uint8_t> Riff(std::span<const std::vector<std::uint8_t>> chunks) {
  std::vector<std::uint8_t> rest = {'W', 'A', 'V', 'E'};
  for (const auto& c : chunks) rest.insert(rest.end(), c.begin(), c.end());
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  PutU32(out, static_cast<std::uint32_t>(rest.size()));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// The fmt chunk's body; extensible puts format in the sub-format GUID of a 40-byte body.
inline std::vector<std::uint8_t> FmtBody(std::uint16_t format, int channels, int frequency, int bits,
                                         bool extensible = false) {
  std::vector<std::uint8_t> out;
  const int block = channels * bits / 8;
  PutU16(out, extensible ? 0xFFFE : format);
  PutU16(out, static_cast<std::uint32_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(frequency));
  PutU32(out, static_cast<std::uint32_t>(frequency * block));
  PutU16(out, static_cast<std::uint32_t>(block));
  PutU16(out, static_cast<std::uint32_t>(bits));
  if (extensible) {
    PutU16(out, 22);  // extra bytes
    PutU16(out, static_cast<std::uint32_t>(bits));
    PutU32(out, 0);  // channel mask
    PutU16(out, format);
    static const std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                               0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), kGuidTail, kGuidTail + 14);
  }
  return out;
}

// A whole file from raw sample bytes.
inline std::vector<std::uint8_t> WavBytes(std::uint16_t format, int channels, int frequency, int bits,
                                          std::span<const std::uint8_t> data, bool extensible = false) {
  const std::vector<std::uint8_t> fmt = FmtBody(format, channels, frequency, bits, extensible);
  const std::vector<std::uint8_t> chunks[] = {Chunk("fmt ", fmt), Chunk("data", data)};
  return Riff(chunks);
}

// 16-bit PCM, interleaved samples.
inline std::vector<std::uint8_t> Pcm16Wav(std::span<const std::int16_t> samples, int channels,
                                          int frequency) {
  std::vector<std::uint8_t> data;
  for (std::int16_t s : samples) PutU16(data, static_cast<std::uint16_t>(s));
  return WavBytes(1, channels, frequency, 16, data);
}
inline std::vector<std::uint8_t> Pcm16Wav(std::initializer_list<std::int16_t> samples, int channels,
                                          int frequency) {
  return Pcm16Wav(std::span<const std::int16_t>(samples.begin(), samples.size()), channels, frequency);
}

// Mono 16-bit silence lasting about seconds.
inline std::vector<std::uint8_t> SilentWav(double seconds, int frequency) {
  const auto n = static_cast<std::size_t>(seconds * frequency + 0.5);
  const std::vector<std::int16_t> zeros(n > 0 ? n : 1, 0);
  return Pcm16Wav(std::span<const std::int16_t>(zeros), 1, frequency);
}

}  // namespace engine::testing
