// The loaded sound-effect clips, kept in a 15-entry least-recently-used cache by file name.
//
//   CachedSoundMgr::Add("click.ogg", clip, false);
//   CachedSoundMgr::Find("click.ogg");     // clip, now the most recent entry
//   CachedSoundMgr::Find("boom.wav");      // nullptr
//   CachedSoundMgr::Clear();               // sources still playing a clip keep it
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "services/LRUCache.h"

// Static, main thread only. No veto and no removal listener: an evicted clip simply leaves.
class CachedSoundMgr {
 public:
  static constexpr int kCapacity = 15;
  using Cache = VizodivevidaVavev::LRUCache<std::string, std::shared_ptr<engine::AudioClip>>;

  CachedSoundMgr() = delete;

  // Stores the clip as the most recent entry; addDirectly changes nothing.
  static void Add(const std::string& clipName, std::shared_ptr<engine::AudioClip> clip, bool addDirectly);
  // The clip (now the most recent entry), or nullptr with the order unchanged.
  static std::shared_ptr<engine::AudioClip> Find(const std::string& clipName);
  static void Clear();

  static Cache& cachedSounds();
};
