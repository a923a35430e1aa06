// Sound effects by file name on the four numbered sources of the persistent root object.
//
//   GameSound::PlaySoundEffect("click.ogg", 1, false);   // loads on first use, then plays
//   GameSound::PreloadSoundEffects({"boom.wav", "hit.ogg"});
//   GameSound::StopSoundEffect(1);
//   GameSound::ClearSoundEffects();                       // the clip cache is emptied
//
// A file is looked up as "<persistent>/patches/sounds/<name>" first, then in the packaged
// "sounds" folder. Loading runs as routines on AsyncLoader::Instance().
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"

// Static, main thread only.
class GameSound {
 public:
  // The single slot a load fills: the clip, or nullptr when the file could not be had.
  using ClipSlot = std::array<std::shared_ptr<engine::AudioClip>, 1>;

  GameSound() = delete;

  // Starts the play routine; id is 1 to 4.
  static void PlaySoundEffect(const std::string& soundEffectName, int id, bool loop);
  // Stops the source; an invalid id logs "Invalid audio source id: <id>".
  static void StopSoundEffect(int id);
  // Starts the preload routine (names in order, one load at a time).
  static void PreloadSoundEffects(const std::vector<std::string>& soundEffects);
  static void ClearSoundEffects();

  // -- The routines and their helpers ---------------------------------------------------

  // The source of slot id, or nullptr when id is outside 1..4 or the slot is empty.
  static engine::AudioSource* _GetAudioSource(int id);
  // Fills (*clips)[0] with the clip of fileName and caches it; leaves it null on any failure.
  // A name that could leave the sounds folder is refused with an error line.
  static engine::Routine _LoadSoundFile(std::string fileName, std::shared_ptr<ClipSlot> clips);
  static engine::Routine _PreLoadSoundFileList(std::vector<std::string> fileNames);
  static engine::Routine _PlaySoundEffectAsync(std::string soundEffectName, int id, bool loop);

  // The names being loaded for a play request; a second request meanwhile is dropped.
  static std::set<std::string> loadingSoundEffects;

  // A relative name inside the sounds folder: not empty, not rooted, no ".." segment, no
  // backslash or NUL.
  static bool IsSafeSoundName(const std::string& name);
};
