// A component that animation events call by method name to play one of its own clips once,
// at most once per playInterval seconds for each clip name across all such components.
//
//   auto* call = go->AddComponent<AnimationSoundCall>();   // go also has an AudioSource
//   call->SetAudioClips({hit});                             // clip named "hit"
//   call->PlaySound("hit");      // a one-shot on the source, unless within playInterval
//   AnimationSoundCall::RegisterComponentType();            // "PlaySound" by name, playInterval
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

class AnimationSoundCall : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  // Seconds of game time between two plays of one clip name.
  float playInterval = 2.0f;

  // Replaces the clips and rebuilds the name map (the map is otherwise built in Awake).
  void SetAudioClips(std::vector<std::shared_ptr<engine::AudioClip>> clips);

  // Plays the clip of that name once, beside whatever the source plays. Nothing while the
  // source plays or is disabled, or within playInterval of the name's last play (a name never
  // played counts as played at game time 0). An unknown name logs "don't have audioClip <name>";
  // an object without a source logs once.
  void PlaySound(const std::string& name);

  // Registers "AnimationSoundCall", its field playInterval and the method PlaySound
  // (idempotent).
  static void RegisterComponentType();

 protected:
  void Awake() override;

 private:
  void BuildClipMap();

  // One clip per name: the first non-empty clip of a name wins.
  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_clips;
  engine::Handle<engine::AudioSource> m_source;
  bool m_missing_source_logged = false;
};
