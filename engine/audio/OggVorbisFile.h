// The decoder of Ogg Vorbis files held in memory, into interleaved floats in -1..1.
//
//   std::string error;
//   std::optional<engine::OggVorbisFile> ogg = engine::OggVorbisFile::Decode(bytes, error);
//   if (!ogg) log(error);           // "Ogg: the file is truncated ..."
//   ogg->channels;                  // 2
//   ogg->frames;                    // samples per channel, as decoded
//   ogg->samples.size();            // frames * channels
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioConfig.h"

namespace engine {

struct OggVorbisFile {
  int channels = 0;
  int frequency = 0;  // frames per second
  int frames = 0;     // samples per channel
  std::vector<float> samples;  // interleaved, frames * channels

  // Decodes the whole file from the bytes (no file is opened). A file whose page structure
  // breaks off, that has a gap or corrupt packet, whose links disagree on channels or rate,
  // or whose samples would pass maxFloats (frames times channels) gets an error text naming
  // what is wrong, and no result.
  static std::optional<OggVorbisFile> Decode(std::span<const std::uint8_t> bytes,
                                             std::string& error,
                                             std::size_t maxFloats = kMaxClipFloats);

  // True when the bytes start like an Ogg file (decoding may still fail).
  static bool LooksLikeOgg(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
