// The cache of loaded asset handles, by asset path: least recently used first out, never a
// handle that is referenced or in the protected set; shrinks on the platform's low memory.
//
//   AssetsCache::Initialize(128);
//   AssetsCache::SetLRUCache("prefabs/LoginPanel.prefab", res);  // may evict (and unload) others
//   AssetsCache::Get("prefabs/LoginPanel.prefab");                // res, now the most recent
//   AssetsCache::Clear();                                         // unloads every handle
//
// Static, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "delivery/IResource.h"
#include "services/LRUCache.h"

namespace VizodivevidaVavev {

class AssetsCache {
 public:
  AssetsCache() = delete;

  using ProtectedSet = std::unordered_set<std::string>;

  // Stores the capacity, installs a new empty protected set and reacts to low memory (once
  // per process). The first call makes the cache; a later one keeps it, handles and all, at
  // the new capacity.
  static void Initialize(int32_t capacity);
  // The handle cached under the path, or nullptr.
  static std::shared_ptr<IResource> Get(const std::string& name);
  static void SetLRUCache(const std::string& name, std::shared_ptr<IResource> res);
  // The set protected from now on (shared: the asset manager changes it in place).
  static void SetPermanentCache(std::shared_ptr<ProtectedSet> set);
  static void Resize(int32_t capacity);
  // Empties the protected set in force, then unloads every cached handle whatever its count.
  // Nothing before Initialize.
  static void Clear();

  // The veto: protected, or still referenced once destroyed scene objects are dropped.
  static bool CanRemoveCache(const std::string& key, const std::shared_ptr<IResource>& res);
  static void OnRemoveCache(const std::string& key, const std::shared_ptr<IResource>& res);
  // The capacity becomes max(entries * 0.8, 4 * protected names); nothing is evicted now.
  static void OnLowMemory();

  // -- Observations ---------------------------------------------------------------------------
  static int32_t capacity() { return _capacity; }
  static int count() { return _lruCache ? _lruCache->GetCount() : 0; }
  static bool Contains(const std::string& name) { return _lruCache && _lruCache->Contains(name); }
  static const std::shared_ptr<ProtectedSet>& protectedSet() { return _permanentCache; }

  // Forgets the cache without unloading and drops the low-memory listener (a fresh
  // process, for tests).
  static void ResetForTests();

 private:
  static inline std::unique_ptr<LRUCache<std::string, std::shared_ptr<IResource>>> _lruCache;
  static inline std::shared_ptr<ProtectedSet> _permanentCache;
  static inline int32_t _capacity = 0;
  static inline bool s_low_memory_subscribed = false;
  static inline int s_low_memory_id = 0;
};

}  // namespace VizodivevidaVavev
