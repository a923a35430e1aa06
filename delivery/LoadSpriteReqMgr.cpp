// The queue of loose png requests.
#include "delivery/LoadSpriteReqMgr.h"

#include <algorithm>
#include <utility>

// Only the first request for a name enters loadingQueue; later ones join its vector. Adding a, b,
// a leaves the queue as a, b, with two callbacks under a.
bool LoadSpriteReqMgr::Add(const std::string& pngName, OnSpriteLoaded req) {
  auto found = loadingSprites.find(pngName);
  if (found != loadingSprites.end()) {
    found->second.push_back(std::move(req));
    return true;
  }
  std::vector<OnSpriteLoaded> waiting;
  waiting.push_back(std::move(req));
  loadingSprites.emplace(pngName, std::move(waiting));
  loadingQueue.push_back(pngName);
  return false;
}

void LoadSpriteReqMgr::Remove(const std::string& name) {
  if (loadingSprites.erase(name) == 0) return;
  // The map held the name, so the queue does too, and find cannot give end(), which erase must not
  // receive.
  loadingQueue.erase(std::find(loadingQueue.begin(), loadingQueue.end(), name));
}

const std::vector<OnSpriteLoaded>* LoadSpriteReqMgr::Find(const std::string& name) {
  auto found = loadingSprites.find(name);
  return found == loadingSprites.end() ? nullptr : &found->second;
}

const std::string* LoadSpriteReqMgr::TopSprite() {
  return loadingQueue.empty() ? nullptr : &loadingQueue.front();
}

void LoadSpriteReqMgr::Clear() {
  loadingSprites.clear();
  loadingQueue.clear();
}
