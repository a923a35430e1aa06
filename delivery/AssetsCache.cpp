// The cache of loaded asset handles.
#include "delivery/AssetsCache.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"

namespace VizodivevidaVavev {

void AssetsCache::Initialize(int32_t capacity) {
  _capacity = capacity;
  if (!_lruCache) {
    _lruCache = std::make_unique<LRUCache<std::string, std::shared_ptr<IResource>>>(capacity);
    // The hooks belong to the cache object, which later calls keep, so setting them at creation is
    // enough.
    _lruCache->canRemoveCache = &AssetsCache::CanRemoveCache;
    _lruCache->onRemoveCache = &AssetsCache::OnRemoveCache;
  } else {
    _lruCache->SetCapacity(capacity);
  }
  // A new set, not a cleared one: the old set may be shared with the asset manager, whose names
  // would vanish with it.
  _permanentCache = std::make_shared<ProtectedSet>();
  if (!s_low_memory_subscribed) {
    s_low_memory_id = engine::Application::AddLowMemoryListener(&AssetsCache::OnLowMemory);
    s_low_memory_subscribed = true;
  }
}

std::shared_ptr<IResource> AssetsCache::Get(const std::string& name) {
  return _lruCache ? _lruCache->Get(name) : nullptr;
}

void AssetsCache::SetLRUCache(const std::string& name, std::shared_ptr<IResource> res) {
  if (_lruCache) _lruCache->Set(name, std::move(res));
}

void AssetsCache::SetPermanentCache(std::shared_ptr<ProtectedSet> set) { _permanentCache = std::move(set); }

void AssetsCache::Resize(int32_t capacity) {
  _capacity = capacity;
  if (_lruCache) _lruCache->SetCapacity(capacity);
}

void AssetsCache::Clear() {
  // Clearing happens in place, so whoever shares this set sees it emptied too.
  if (_permanentCache) _permanentCache->clear();
  if (_lruCache) _lruCache->Clear();
}

bool AssetsCache::CanRemoveCache(const std::string& key, const std::shared_ptr<IResource>& res) {
  if (_permanentCache && _permanentCache->count(key) != 0) return false;
  if (!res) return true;
  // The order matters: asking IsUnused first would keep a handle whose last holder is already
  // destroyed.
  res->UpdateRequires();
  return res->IsUnused();
}

void AssetsCache::OnRemoveCache(const std::string&, const std::shared_ptr<IResource>& res) {
  if (res) res->Unload();
}

void AssetsCache::OnLowMemory() {
  if (!_lruCache) return;
  // The cast rounds down. With 9 entries and 2 protected names, 7.2 becomes 7, the protected side
  // gives 8, and the capacity becomes 8.
  const int32_t by_entries = static_cast<int32_t>(static_cast<double>(_lruCache->GetCount()) * 0.8);
  const int32_t by_protected = 4 * static_cast<int32_t>(_permanentCache ? _permanentCache->size() : 0);
  Resize(std::max(by_entries, by_protected));
}

void AssetsCache::ResetForTests() {
  _lruCache.reset();
  _permanentCache.reset();
  _capacity = 0;
  // Clearing the flag afterwards lets the next Initialize register the listener again.
  if (s_low_memory_subscribed) engine::Application::RemoveLowMemoryListener(s_low_memory_id);
  s_low_memory_subscribed = false;
}

}  // namespace VizodivevidaVavev
