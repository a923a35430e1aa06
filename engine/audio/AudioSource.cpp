/*
 * Plays a main clip and overlapping one-shots by advancing clocks, without producing sound. Each
 * frame Update moves them by unscaled time and pitch, and pulls the matching number of frames from
 * streamed clips. The main clip's place is m_position, in seconds, from which time and timeSamples
 * are derived; each one-shot counts its own elapsed time. Pausing freezes them all. A clip can be
 * destroyed while the source still shares it, so destroyed() is checked before a clip is used.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;

// In double: a float length drifts from samples / frequency for long clips.
double Seconds(const AudioClip& clip) {
  return static_cast<double>(clip.samples()) / clip.frequency();
}

// Sharing keeps the clip's memory valid, but a destroyed clip counts as no clip at all.
AudioClip* Live(const std::shared_ptr<AudioClip>& clip) {
  return clip && !clip->destroyed() ? clip.get() : nullptr;
}

}  // namespace

// -- Settings ---------------------------------------------------------------------------------

AudioClip* AudioSource::clip() const { return Live(m_clip); }

void AudioSource::set_clip(AudioClip* clip) {
  if (clip != nullptr && clip->destroyed()) clip = nullptr;
  // Setting the same clip again must not interrupt it.
  if (clip == m_clip.get()) return;
  // Stops and rewinds the main clip only; one-shots hold their own clips and play on.
  StopClip();
  m_clip = clip ? clip->shared_from_this() : nullptr;
}

void AudioSource::set_volume(float volume) {
  // NaN fails every comparison, so it would pass through the clamp and spoil the value.
  if (std::isnan(volume)) return;
  m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
  if (std::isnan(pitch)) return;
  m_pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
}

float AudioSource::time() const { return static_cast<float>(m_position); }

void AudioSource::set_time(float seconds) {
  AudioClip* c = clip();
  if (c == nullptr || std::isnan(seconds)) return;
  // The full length is a legal position, meaning the end.
  m_position = std::clamp(static_cast<double>(seconds), 0.0, Seconds(*c));
  c->SetStreamPosition(timeSamples());
}

int AudioSource::timeSamples() const {
  AudioClip* c = clip();
  if (c == nullptr) return 0;
  const double frame = std::floor(m_position * c->frequency());
  // Clamped to a real frame: at the end of a clip of 24000 frames the product is 24000, but the
  // last frame is 23999.
  return static_cast<int>(std::clamp(frame, 0.0, static_cast<double>(c->samples() - 1)));
}

void AudioSource::set_timeSamples(int samples) {
  AudioClip* c = clip();
  if (c == nullptr) return;
  m_position = static_cast<double>(std::clamp(samples, 0, c->samples())) / c->frequency();
  c->SetStreamPosition(timeSamples());
}

bool AudioSource::isPlaying() const {
  return !m_paused && ((m_playing && clip() != nullptr) || !m_one_shots.empty());
}

// -- Playing ----------------------------------------------------------------------------------

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource.") + what + ": the audio source is disabled", this);
    return false;
  }
  return true;
}

void AudioSource::Play() {
  AudioClip* c = clip();
  if (c == nullptr) {
    Log::Warning("AudioSource.Play: there is no audio clip to play", this);
    return;
  }
  if (!CanPlay("Play")) return;
  // Negative pitch plays backwards and so has to begin at the end; from 0 the first step would
  // already finish it.
  m_position = m_pitch < 0 ? Seconds(*c) : 0.0;
  m_playing = true;
  m_paused = false;
  // Update skips this frame, so the clip is not charged for time that passed before it started.
  m_start_frame = Time::frameCount();
  c->SetStreamPosition(timeSamples());
}

void AudioSource::StopClip() {
  m_playing = false;
  m_position = 0;
}

void AudioSource::Stop() {
  StopClip();
  m_paused = false;
  m_one_shots.clear();
}

void AudioSource::Pause() {
  // An idle source is not paused, since PlayOneShot does not clear the flag and its sound would
  // then hang frozen.
  if (isPlaying()) m_paused = true;
}

void AudioSource::UnPause() { m_paused = false; }

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (clip == nullptr || clip->destroyed()) {
    Log::Warning("AudioSource.PlayOneShot: there is no audio clip to play", this);
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // Shares the clip, so the shot survives a change of the main clip.
  m_one_shots.push_back({clip->shared_from_this(), volumeScale, 0.0, Time::frameCount()});
}

// -- Frames -----------------------------------------------------------------------------------

void AudioSource::OnEnable() {
  if (playOnAwake && clip() != nullptr) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (m_paused) return;
  const double dt = Time::unscaledDeltaTime();
  const int frame = Time::frameCount();

  if (m_playing) {
    AudioClip* c = clip();
    if (c == nullptr) {
      StopClip();  // the clip was destroyed under the source
    } else if (frame != m_start_frame) {
      const double step = dt * m_pitch;
      const double length = Seconds(*c);
      // The reader only goes forward, so the amount is the size of the step: 1/60 second at 48000
      // Hz and pitch 1 pulls 800 frames.
      c->ReadStream(std::llround(std::fabs(step) * c->frequency()));
      m_position += step;
      // Backwards, the start is the end.
      if (step >= 0 ? m_position >= length : m_position <= 0) {
        if (loop) {
          // Keeps the overshoot, even over several lengths: in a clip of 2 seconds, 5.3 becomes
          // 1.3. Backwards, -0.3 becomes 1.7, and an exact 0 becomes 2, so the next step has room
          // to run.
          m_position = std::fmod(m_position, length);
          if (m_position < 0 || (step < 0 && m_position == 0)) m_position += length;
          c->SetStreamPosition(timeSamples());
        } else {
          StopClip();
        }
      }
    }
  }

  // One-shots count upwards whatever the sign of the pitch.
  const double shot_step = dt * std::fabs(m_pitch);
  // Returning true removes the shot: when its clip was destroyed, or once it has run its full
  // length, as shots do not loop.
  std::erase_if(m_one_shots, [&](OneShot& shot) {
    if (shot.clip->destroyed()) return true;
    if (shot.start_frame == frame) return false;
    shot.clip->ReadStream(std::llround(shot_step * shot.clip->frequency()));
    shot.elapsed += shot_step;
    return shot.elapsed >= Seconds(*shot.clip);
  });
}

// -- Registration -----------------------------------------------------------------------------

void AudioSource::RegisterComponentType() {
  // Copies keep pitch and clip too; a scene document cannot name a clip, so it writes none.
  ComponentType::Register<AudioSource>("AudioSource")
      .Field("loop", &AudioSource::loop)
      .Property<float>(
          "volume", [](const Component& c) { return static_cast<const AudioSource&>(c).volume(); },
          [](Component& c, float v) { static_cast<AudioSource&>(c).set_volume(v); })
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Property<float>(
          "pitch", [](const Component& c) { return static_cast<const AudioSource&>(c).pitch(); },
          [](Component& c, float v) { static_cast<AudioSource&>(c).set_pitch(v); })
      .Property<Handle<AudioClip>>(
          "clip",
          [](const Component& c) { return Handle<AudioClip>(static_cast<const AudioSource&>(c).clip()); },
          [](Component& c, Handle<AudioClip> h) { static_cast<AudioSource&>(c).set_clip(h.get()); });
}

}  // namespace engine
