// A sound clip: interleaved float samples with their channel count and rate, decoded
// from a WAV or Ogg Vorbis file or made by the program, optionally filled by a sample reader.
//
//   std::string error;
//   auto clip = engine::AudioClip::Decode("click", wav_bytes, error);   // nullptr on error
//   clip->length();        // seconds: samples() / frequency()
//   std::vector<float> block(256);
//   clip->GetData(block, 0);                                           // the first samples
//
//   auto tone = engine::AudioClip::Create("tone", 44100, 1, 44100, false,
//       [](std::vector<float>& block) { for (float& s : block) s = 0.5f; });
//   tone->GetData(block, 0);                                           // all 0.5
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Clips are always owned by shared pointers (the factories below make them so): a cache, a
// request and every source playing a clip share it, and a clip dropped from a cache keeps
// playing. shared_from_this() turns a clip pointer taken from a script back into an owner.
class AudioClip : public Object, public std::enable_shared_from_this<AudioClip> {
 public:
  // Fills the block it is given with the next samples (interleaved); its size is the number
  // of floats wanted, at most kSampleReaderBlock. Shrinking it leaves the rest silent. A
  // function taking the vector by value (a script delegate) fits too, its fill being lost.
  using SampleReaderCallback = std::function<void(std::vector<float>& samples)>;
  // Told the frame the clip's reading moves to (0 at creation, and where a source starts,
  // seeks or loops a streamed clip).
  using PositionCallback = std::function<void(int position)>;

  // A silent clip of lengthSamples frames. Without stream, the reader (when given) fills all
  // of it now, block by block; with stream, nothing is stored and a source playing the clip
  // pulls its samples from the reader as it goes. Throws std::invalid_argument for a length
  // below 1, channels outside 1..kMaxAudioChannels, a frequency outside
  // 1..kMaxAudioFrequency or a size past kMaxClipFloats; an exception from a callback
  // passes through and no clip is made.
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                           int frequency, bool stream,
                                           SampleReaderCallback reader = {},
                                           PositionCallback position = {});
  // The clip in a file's bytes, or nullptr with error set. The bytes pick the decoder: Ogg
  // Vorbis (OggVorbisFile.h) when they start like Ogg, else WAV (WavFile.h). Other kinds of
  // audio are refused with a text saying what they look like.
  static std::shared_ptr<AudioClip> Decode(std::string name, std::span<const std::uint8_t> bytes,
                                           std::string& error);

  // Seconds.
  float length() const;
  // Frames (samples per channel).
  int samples() const { return m_samples; }
  int channels() const { return m_channels; }
  int frequency() const { return m_frequency; }
  bool isStreamed() const { return m_stream; }

  // Copies data.size() interleaved floats starting at frame offsetSamples; reading past the
  // end wraps around to the start. False, with an error line, for a streamed clip or an
  // offset outside 0..samples()-1.
  bool GetData(std::span<float> data, int offsetSamples) const;

  // -- For sources playing a streamed clip (nothing happens for other clips) ---------------

  // Pulls frames frames from the reader (at most one pass over the clip) and drops them:
  // there is no sound device.
  void ReadStream(std::int64_t frames);
  // Tells the position callback.
  void SetStreamPosition(int position);

 private:
  AudioClip(std::string name, int samples, int channels, int frequency, bool stream);

  // Runs the reader over count floats, writing them to out when it is not null.
  void RunReader(float* out, std::size_t count);

  int m_samples;
  int m_channels;
  int m_frequency;
  bool m_stream;
  std::vector<float> m_data;  // empty for a streamed clip
  SampleReaderCallback m_reader;
  PositionCallback m_position;
};

}  // namespace engine
