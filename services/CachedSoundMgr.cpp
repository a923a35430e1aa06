// The loaded sound-effect clips, kept in a 15-entry least-recently-used cache.
#include "services/CachedSoundMgr.h"

#include <utility>

// Add, Find and Clear share one function-local static cache, built on first use, so callers need
// no set-up.
CachedSoundMgr::Cache& CachedSoundMgr::cachedSounds() {
  static Cache cache(kCapacity);
  return cache;
}

void CachedSoundMgr::Add(const std::string& clipName, std::shared_ptr<engine::AudioClip> clip,
                         bool addDirectly) {
  (void)addDirectly;
  // The pointer is moved in, so the cache takes over this reference; other holders keep their own.
  cachedSounds().Set(clipName, std::move(clip));
}

std::shared_ptr<engine::AudioClip> CachedSoundMgr::Find(const std::string& clipName) {
  return cachedSounds().Get(clipName);
}

void CachedSoundMgr::Clear() { cachedSounds().Clear(); }
