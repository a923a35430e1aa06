// A least-recently-used cache whose evictions a veto can refuse and a listener is told of.
//
//   VizodivevidaVavev::LRUCache<std::string, int> cache(2);
//   cache.canRemoveCache = [](const std::string& k, const int&) { return k != "keep"; };
//   cache.onRemoveCache = [](const std::string& k, const int&) { /* k left */ };
//   cache.Set("keep", 1); cache.Set("a", 2); cache.Set("b", 3);   // "a" is evicted
//   cache.Get("keep");    // 1, now the most recent
//   cache.Get("a");       // 0: the default value when absent
//
// Eviction happens only in Set, and only down to the capacity as far as the veto allows:
// with every candidate vetoed the cache simply holds more. Main thread only; the delegates
// must not change the cache that calls them.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VizodivevidaVavev {

template <class TKey, class TValue>
class LRUCache {
 public:
  using CanRemoveCache = std::function<bool(const TKey& key, const TValue& value)>;
  using OnRemoveCache = std::function<void(const TKey& key, const TValue& value)>;

  explicit LRUCache(int32_t capacity) : _capacity(capacity) {}
  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;

  CanRemoveCache canRemoveCache;
  OnRemoveCache onRemoveCache;

  // Stores value as the most recent entry, then evicts from the least recent end (the new
  // entry included) while the cache is over capacity and candidates are left.
  void Set(const TKey& key, TValue value) {
    auto found = _cache.find(key);
    if (found != _cache.end()) {
      found->second->second = std::move(value);
      _cacheKeys.splice(_cacheKeys.begin(), _cacheKeys, found->second);
    } else {
      _cacheKeys.emplace_front(key, std::move(value));
      _cache.emplace(key, _cacheKeys.begin());
    }
    Evict();
  }

  // The value (now the most recent entry), or the default value with the order unchanged.
  TValue Get(const TKey& key) {
    auto found = _cache.find(key);
    if (found == _cache.end()) return TValue{};
    _cacheKeys.splice(_cacheKeys.begin(), _cacheKeys, found->second);
    return found->second->second;
  }

  // Tells onRemoveCache of every entry, vetoed or not, then empties the cache.
  void Clear() {
    std::list<Entry> entries = std::move(_cacheKeys);
    std::unordered_map<TKey, Iterator> index = std::move(_cache);
    _cacheKeys.clear();
    _cache.clear();
    if (onRemoveCache)
      for (const auto& [key, it] : index) onRemoveCache(key, it->second);
  }

  // Evicts nothing now; later insertions shrink the cache.
  void SetCapacity(int32_t capacity) { _capacity = capacity; }
  int32_t capacity() const { return _capacity; }
  int GetCount() const { return static_cast<int>(_cache.size()); }
  bool Contains(const TKey& key) const { return _cache.count(key) != 0; }

 private:
  using Entry = std::pair<TKey, TValue>;
  using Iterator = typename std::list<Entry>::iterator;

  void Evict() {
    // Borrow the shared scratch list (keeping its capacity) so that an insertion into
    // another cache from a listener cannot clear it under this one.
    std::vector<Iterator> chosen;
    chosen.swap(_readyToRmKeys);
    chosen.clear();
    const int64_t count = static_cast<int64_t>(_cache.size());
    for (auto it = _cacheKeys.end(); it != _cacheKeys.begin();) {
      if (count - static_cast<int64_t>(chosen.size()) <= _capacity) break;
      --it;
      if (!canRemoveCache || canRemoveCache(it->first, it->second)) chosen.push_back(it);
    }
    for (Iterator it : chosen) {
      if (onRemoveCache) onRemoveCache(it->first, it->second);
      _cache.erase(it->first);
      _cacheKeys.erase(it);
    }
    chosen.clear();
    chosen.swap(_readyToRmKeys);
  }

  int32_t _capacity;
  // Most recently used first; each node holds the key and its value.
  std::list<Entry> _cacheKeys;
  std::unordered_map<TKey, Iterator> _cache;
  // Shared by every cache of the same key and value types, reused by each insertion.
  static inline std::vector<Iterator> _readyToRmKeys;
};

}  // namespace VizodivevidaVavev
