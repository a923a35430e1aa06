// The engine's sprite-atlas request event: code that needs an atlas by name raises it, and
// whoever can load atlases (the game's scripts) answers through the callback.
//
//   int id = engine::SpriteAtlasManager::atlasRequested.AddListener(
//       [](const std::string& name, engine::SpriteAtlasManager::AtlasCallback done) {
//         done(LoadAtlasSomehow(name));        // now or later
//       });
//   engine::SpriteAtlasManager::RequestAtlas("icons", [](engine::SpriteAtlas* atlas) { ... });
//   engine::SpriteAtlasManager::atlasRequested.RemoveListener(id);
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/assets/SpriteAtlas.h"

namespace engine {

class SpriteAtlasManager {
 public:
  using AtlasCallback = std::function<void(SpriteAtlas*)>;
  using Listener = std::function<void(const std::string& atlas_name, AtlasCallback callback)>;

  // The listeners of atlasRequested, called in the order they were added. Main thread only.
  class AtlasRequestedEvent {
   public:
    // Returns an id for RemoveListener; an empty function is refused with -1.
    int AddListener(Listener listener);
    // False when no listener has that id.
    bool RemoveListener(int id);
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

   private:
    friend class SpriteAtlasManager;
    std::map<int, Listener> m_listeners;
    int m_next_id = 1;
  };

  static AtlasRequestedEvent atlasRequested;

  // Raises atlasRequested with name and callback. Each listener runs on its own: one that
  // throws is logged and the rest still run. A listener added during the raise is not
  // called; one removed by an earlier listener is not called. When no listener ran to its
  // end, nobody will answer, so callback(nullptr) is called at once.
  static void RequestAtlas(const std::string& name, const AtlasCallback& callback);
};

}  // namespace engine
