// The decoder of RIFF/WAVE files: integer PCM of 8, 16, 24 and 32 bits and 32-bit IEEE
// float, any channel count up to kMaxAudioChannels, into interleaved floats in -1..1.
//
//   std::string error;
//   std::optional<engine::WavFile> wav = engine::WavFile::Decode(bytes, error);
//   if (!wav) log(error);           // "WAV: the data chunk runs past the end of the file ..."
//   wav->channels;                  // 2
//   wav->frames;                    // samples per channel
//   wav->samples.size();            // frames * channels
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavFile {
  int channels = 0;
  int frequency = 0;      // frames per second
  int frames = 0;         // samples per channel
  int bitsPerSample = 0;  // as stored: 8, 16, 24 or 32
  bool isFloat = false;   // IEEE float samples rather than integers
  std::vector<float> samples;  // interleaved, frames * channels

  // Every length and count in the file is checked against the bytes there really are and
  // against the limits in AudioConfig.h; a file that breaks one gets an error text naming
  // what is wrong, and no result. A partial frame at the end of the data is dropped.
  static std::optional<WavFile> Decode(std::span<const std::uint8_t> bytes, std::string& error);

  // True when the bytes start like a RIFF/WAVE file (decoding may still fail).
  static bool LooksLikeWav(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
