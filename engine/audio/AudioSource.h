// A sound source on a scene object: plays its clip (looped or once) and one-shots, as state
// advanced by the frame clock; there is no sound device.
//
//   auto* source = go->AddComponent<engine::AudioSource>();
//   source->set_clip(clip.get());       // a 1 s clip
//   source->Play();
//   player.Step(0.25f);
//   source->time();                     // 0.25
//   player.Step(1.0f);
//   source->isPlaying();                // false: a clip without loop stops at its end
//   source->PlayOneShot(hit.get(), 0.5f);   // beside the clip, which stays as it is
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Playback moves on in Update by the frame's unscaled time (sound does not slow down with
// the time scale) times the pitch, from the frame after Play on: Play in a frame, then n
// frames of dt put time() at n * dt. A disabled or inactive source plays nothing; disabling
// stops it, and enabling it with playOnAwake set plays its clip from the start.
class AudioSource : public Behaviour {
 public:
  bool loop = false;
  // Silences the source; it keeps playing (time moves on).
  bool mute = false;
  // Play the clip whenever the source becomes enabled on an active object.
  bool playOnAwake = true;

  AudioClip* clip() const;
  // Takes a share of the clip (see AudioClip). A different clip stops what the source plays
  // itself; its one-shots go on.
  void set_clip(AudioClip* clip);

  float volume() const { return m_volume; }
  // Clamped to 0..1; NaN is refused (the volume stays).
  void set_volume(float volume);
  float pitch() const { return m_pitch; }
  // Clamped to -3..3; NaN is refused. A negative pitch plays backwards, from the clip's end.
  void set_pitch(float pitch);

  // The play position of the clip in seconds, and in frames of the clip.
  float time() const;
  // Clamped to the clip; ignored without a clip.
  void set_time(float seconds);
  int timeSamples() const;
  void set_timeSamples(int samples);

  // True while the clip plays (not paused) or a one-shot does.
  bool isPlaying() const;
  // One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(m_one_shots.size()); }

  // Plays the clip from the start (the end, for a negative pitch); a warning and nothing
  // else without a clip or on a disabled source.
  void Play();
  // Stops the clip (back to the start) and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Plays clip once beside the source's own clip, which is left untouched; volumeScale
  // scales the source's volume for it. A warning without a clip or on a disabled source.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  // Registers "AudioSource" and its scene fields loop, volume, playOnAwake and mute with
  // ComponentType (idempotent).
  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    double elapsed;    // seconds of the clip played
    int start_frame;   // playback moves from the next frame on
  };

  // False (with a warning) when the source cannot play now.
  bool CanPlay(const char* what) const;
  void StopClip();

  std::shared_ptr<AudioClip> m_clip;
  float m_volume = 1.0f;
  float m_pitch = 1.0f;
  double m_position = 0;  // seconds into the clip
  bool m_playing = false;
  bool m_paused = false;
  int m_start_frame = -1;
  std::vector<OneShot> m_one_shots;
};

}  // namespace engine
