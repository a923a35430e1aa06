// Owned objects sit in a map by address; ones destroyed from outside (Object::Destroy) are
// swept out now and then, since nothing tells the store.
#include "engine/assets/AssetStore.h"

#include <unordered_map>

#include "engine/core/Graveyard.h"

namespace engine {

namespace {

std::unordered_map<const Object*, std::unique_ptr<Object>>& Owned() {
  static std::unordered_map<const Object*, std::unique_ptr<Object>> owned;
  return owned;
}

void Sweep() {
  auto& owned = Owned();
  for (auto it = owned.begin(); it != owned.end();) {
    if (it->second->destroyed()) {
      Graveyard::Bury(std::move(it->second));
      it = owned.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

void AssetStore::AdoptObject(std::unique_ptr<Object> object) {
  static size_t adoptions = 0;
  // Sweeping every 64 adoptions keeps the cost per load constant on average.
  if (++adoptions % 64 == 0) Sweep();
  const Object* key = object.get();
  Owned().emplace(key, std::move(object));
}

bool AssetStore::Destroy(Object* object) {
  auto& owned = Owned();
  auto found = owned.find(object);
  if (found == owned.end()) return false;
  std::unique_ptr<Object> held = std::move(found->second);
  owned.erase(found);
  Graveyard::Scope scope;
  Object::DestroyImmediate(held.get());
  Graveyard::Bury(std::move(held));
  return true;
}

bool AssetStore::Owns(const Object* object) {
  auto found = Owned().find(object);
  return found != Owned().end() && !found->second->destroyed();
}

size_t AssetStore::count() {
  Sweep();
  return Owned().size();
}

}  // namespace engine
