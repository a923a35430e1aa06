// The kinds of audio file a clip request can be told to expect.
//
//   engine::AudioClipRequest::GetAudioClip(url, engine::AudioType::WAV);
#pragma once

namespace engine {

// The numbers are the ones the scripts' audio-type constants use. WAV and Ogg Vorbis data
// are decoded; the type is a hint, the bytes decide (a WAV file named .ogg still loads).
enum class AudioType {
  UNKNOWN = 0,
  MPEG = 13,
  OGGVORBIS = 14,
  WAV = 20,
};

}  // namespace engine
