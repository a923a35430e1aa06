// The queue of loose png requests: which names wait, oldest first, and who waits for each.
//
//   LoadSpriteReqMgr::Add("a.png", show);     // false: this request queued "a.png"
//   LoadSpriteReqMgr::Add("a.png", other);    // true: already waiting, one more callback
//   *LoadSpriteReqMgr::TopSprite();           // "a.png"
//   LoadSpriteReqMgr::Find("a.png")->size();  // 2, in arrival order
//   LoadSpriteReqMgr::Remove("a.png");        // gone from the map and the queue
//
// Static, main thread only. A name is in the map exactly while it is in the queue.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "delivery/SpriteDelegates.h"

class LoadSpriteReqMgr {
 public:
  LoadSpriteReqMgr() = delete;

  // True when pngName was already waiting (req joins its callbacks), false when this
  // request queued it.
  static bool Add(const std::string& pngName, OnSpriteLoaded req);
  // Drops the name and its callbacks; nothing when it is not queued.
  static void Remove(const std::string& name);
  // The waiting callbacks in arrival order, or nullptr. Valid until the next Add or Remove.
  static const std::vector<OnSpriteLoaded>* Find(const std::string& name);
  // The oldest queued name, or nullptr. Valid until the next Add or Remove.
  static const std::string* TopSprite();

  // Forgets every request (made afresh at every boot).
  static void Clear();
  static size_t count() { return loadingQueue.size(); }

 private:
  static inline std::unordered_map<std::string, std::vector<OnSpriteLoaded>> loadingSprites;
  static inline std::deque<std::string> loadingQueue;
};
