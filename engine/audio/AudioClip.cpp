/*
 * Builds clips from generated or encoded audio, hands out copies of their samples and drives the
 * callbacks of streamed ones. A stored clip keeps its interleaved floats in m_data, while a
 * streamed clip leaves it empty and is therefore refused by GetData. Generated samples come from
 * the reader, which RunReader calls in blocks, either over the whole clip inside Create or piece
 * by piece through ReadStream. Callers count in frames, which are multiplied by the channel count
 * before they index or size float data.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioConfig.h"
#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int samples, int channels, int frequency, bool stream)
    : Object(std::move(name)),
      m_samples(samples),
      m_channels(channels),
      m_frequency(frequency),
      m_stream(stream) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency, bool stream,
                                             SampleReaderCallback reader,
                                             PositionCallback position) {
  if (lengthSamples < 1)
    throw std::invalid_argument("AudioClip.Create: lengthSamples must be positive, got " +
                                std::to_string(lengthSamples));
  if (channels < 1 || channels > kMaxAudioChannels)
    throw std::invalid_argument("AudioClip.Create: channels must be 1 to " +
                                std::to_string(kMaxAudioChannels) + ", got " +
                                std::to_string(channels));
  if (frequency < 1 || frequency > kMaxAudioFrequency)
    throw std::invalid_argument("AudioClip.Create: frequency must be 1 to " +
                                std::to_string(kMaxAudioFrequency) + ", got " +
                                std::to_string(frequency));
  // Widened before multiplying, because the product can pass the range of int: 100000000 frames of
  // 32 channels make 3.2 billion floats.
  const std::size_t floats = static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels);
  // Only stored clips are capped. In stereo 33554432 frames just fit, and one more makes 67108866
  // floats, past the limit of 67108864.
  if (!stream && floats > kMaxClipFloats)
    throw std::invalid_argument("AudioClip.Create: " + std::to_string(lengthSamples) +
                                " samples of " + std::to_string(channels) +
                                " channels pass the clip size limit");

  // The constructor is private, so std::make_shared could not reach it. Owning the clip from here
  // also frees it when a callback below throws.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), lengthSamples, channels, frequency, stream));
  clip->m_reader = std::move(reader);
  clip->m_position = std::move(position);
  // Told before the first read, so that a reader keeping its own cursor can set it to 0 first.
  if (clip->m_position) clip->m_position(0);
  if (!stream) {
    clip->m_data.assign(floats, 0.0f);
    if (clip->m_reader) clip->RunReader(clip->m_data.data(), floats);
  }
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const std::uint8_t> bytes,
                                             std::string& error) {
  if (OggVorbisFile::LooksLikeOgg(bytes)) {
    // Once the bytes look like Ogg there is no second try as WAV, so the error text describes the
    // Ogg problem.
    std::optional<OggVorbisFile> ogg = OggVorbisFile::Decode(bytes, error);
    if (!ogg) return nullptr;
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), ogg->frames, ogg->channels, ogg->frequency, false));
    clip->m_data = std::move(ogg->samples);
    return clip;
  }
  std::optional<WavFile> wav = WavFile::Decode(bytes, error);
  if (!wav) return nullptr;
  std::shared_ptr<AudioClip> clip(
      new AudioClip(std::move(name), wav->frames, wav->channels, wav->frequency, false));
  clip->m_data = std::move(wav->samples);
  return clip;
}

float AudioClip::length() const {
  // Divided in double, since a float cannot hold every frame count above 16777216.
  return static_cast<float>(static_cast<double>(m_samples) / m_frequency);
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
  if (m_stream) {
    Log::Error("AudioClip.GetData: cannot read the samples of a streamed clip", this);
    return false;
  }
  if (offsetSamples < 0 || offsetSamples >= m_samples) {
    Log::Error("AudioClip.GetData: offset " + std::to_string(offsetSamples) +
                   " is outside the clip's " + std::to_string(m_samples) + " samples",
               this);
    return false;
  }
  const std::size_t total = m_data.size();
  std::size_t from = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(m_channels);
  std::size_t done = 0;
  // Each round copies up to the clip's end, then restarts at float 0, so a request longer than the
  // clip repeats it. An empty span copies nothing and still succeeds.
  while (done < data.size()) {
    const std::size_t n = std::min(data.size() - done, total - from);
    std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(from), n, data.begin() + static_cast<std::ptrdiff_t>(done));
    done += n;
    from = 0;  // wrapped
  }
  return true;
}

void AudioClip::ReadStream(std::int64_t frames) {
  if (!m_stream || !m_reader || frames <= 0) return;
  const std::int64_t pass = std::min<std::int64_t>(frames, m_samples);
  RunReader(nullptr, static_cast<std::size_t>(pass) * static_cast<std::size_t>(m_channels));
}

void AudioClip::SetStreamPosition(int position) {
  if (m_stream && m_position) m_position(position);
}

// The reader must be set, which both callers check first. A null out still runs it, for its side
// effects alone.
void AudioClip::RunReader(float* out, std::size_t count) {
  std::vector<float> block;
  for (std::size_t done = 0; done < count;) {
    const std::size_t n = std::min<std::size_t>(count - done, kSampleReaderBlock);
    // Refilled every round, because the reader may have resized the block or left old values in
    // it.
    block.assign(n, 0.0f);
    m_reader(block);
    if (out != nullptr) std::copy_n(block.begin(), std::min(n, block.size()), out + done);
    // Advances by the size asked for, not the size returned, so a shrunken block leaves a silent
    // gap and the loop still ends.
    done += n;
  }
}

}  // namespace engine
