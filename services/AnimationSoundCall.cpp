// A component that animation events call to play one of its own clips, rate-limited by name.
#include "services/AnimationSoundCall.h"

#include <utility>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/AnimationSoundCallMgr.h"

// Turns the clip list into a name map, in Awake or SetAudioClips, and plays from that map when an
// event calls PlaySound. The last play times sit in AnimationSoundCallMgr, so a play on one object
// also holds back the same name on others.
void AnimationSoundCall::Awake() { BuildClipMap(); }

void AnimationSoundCall::SetAudioClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
  audioClips = std::move(clips);
  BuildClipMap();
}

void AnimationSoundCall::BuildClipMap() {
  m_clips.clear();
  for (const auto& clip : audioClips)
    if (clip) m_clips.emplace(clip->name(), clip);
}

void AnimationSoundCall::PlaySound(const std::string& name) {
  // Looked up again while the handle is empty, so a source added later is still found.
  if (!m_source) m_source = gameObject()->GetComponent<engine::AudioSource>();
  engine::AudioSource* source = m_source.get();
  if (source == nullptr) {
    if (!m_missing_source_logged) {
      m_missing_source_logged = true;
      engine::Log::Error("AnimationSoundCall: no AudioSource on this object; its sounds stay silent",
                         gameObject());
    }
    return;
  }
  if (source->isPlaying() || !source->enabled()) return;
  auto found = m_clips.find(name);
  if (found == m_clips.end()) {
    engine::Log::Error("don't have audioClip " + name);
    return;
  }
  // With an interval of 2 and a last play at 10, a call at 11.5 is dropped and one at 12 plays.
  // Dropped calls leave the record unchanged.
  if (engine::Time::time() - AnimationSoundCallMgr::GetLastPlayTime(name) < playInterval) return;
  AnimationSoundCallMgr::UpdateSoundPlayTime(name);
  source->PlayOneShot(found->second.get());
}

void AnimationSoundCall::RegisterComponentType() {
  engine::ComponentType::Register<AnimationSoundCall>("AnimationSoundCall")
      .Field("playInterval", &AnimationSoundCall::playInterval)
      .Method("PlaySound", &AnimationSoundCall::PlaySound);
}
