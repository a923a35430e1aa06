// Limits of the engine's audio layer, each with when to change it.
//
//   if (channels > engine::kMaxAudioChannels) refuse();
#pragma once

#include <cstddef>

namespace engine {

// Most interleaved channels a clip may have. Surround layouts stop well below it; a file
// that claims more is almost surely corrupt. Raise it only for an ambisonic format.
inline constexpr int kMaxAudioChannels = 32;

// Highest sample rate a clip may have, in frames per second: the top rate of studio
// hardware. A file claiming more is corrupt.
inline constexpr int kMaxAudioFrequency = 768000;

// Most floats (frames times channels) one clip may hold in memory: 256 MiB, ten minutes of
// 48 kHz surround sound. Decoding a file (WAV, or Ogg Vorbis as it decompresses) or creating
// a clip past it fails. Raise it when a legitimate clip is longer.
inline constexpr std::size_t kMaxClipFloats = 64u * 1024 * 1024;

// Floats handed to a clip's sample reader per call. Small enough that a script reader
// fills a modest table each time, large enough that a second of sound takes few calls.
inline constexpr int kSampleReaderBlock = 4096;

}  // namespace engine
