// Raising the atlas request keeps listeners apart, so one broken handler cannot starve the rest.
#include "engine/assets/SpriteAtlasManager.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

SpriteAtlasManager::AtlasRequestedEvent SpriteAtlasManager::atlasRequested;

int SpriteAtlasManager::AtlasRequestedEvent::AddListener(Listener listener) {
  if (!listener) {
    Log::Error("SpriteAtlasManager.atlasRequested: cannot add an empty listener");
    return -1;
  }
  const int id = m_next_id++;
  m_listeners.emplace(id, std::move(listener));
  return id;
}

bool SpriteAtlasManager::AtlasRequestedEvent::RemoveListener(int id) {
  return m_listeners.erase(id) > 0;
}

void SpriteAtlasManager::RequestAtlas(const std::string& name, const AtlasCallback& callback) {
  // Ids first: listeners may add or remove listeners while they run.
  std::vector<int> ids;
  ids.reserve(atlasRequested.m_listeners.size());
  for (const auto& [id, listener] : atlasRequested.m_listeners) ids.push_back(id);

  const AtlasCallback answer = callback ? callback : AtlasCallback([](SpriteAtlas*) {});
  int finished = 0;
  for (int id : ids) {
    auto found = atlasRequested.m_listeners.find(id);
    if (found == atlasRequested.m_listeners.end()) continue;
    // A copy, so a listener that removes itself is not destroyed while it runs.
    const Listener listener = found->second;
    try {
      listener(name, answer);
      ++finished;
    } catch (const std::exception& e) {
      Log::Error("SpriteAtlasManager.RequestAtlas(\"" + name + "\"): a listener failed: " + e.what());
    } catch (...) {
      Log::Error("SpriteAtlasManager.RequestAtlas(\"" + name + "\"): a listener failed");
    }
  }
  if (finished == 0) answer(nullptr);
}

}  // namespace engine
