// Additive scene loads from a configured list.
#include "delivery/AdditiveSceneLoaderOnStart.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// False both when there is no current player and when the player has quit; the null test must come
// first.
bool Playing() {
  const engine::Player* player = engine::Player::current();
  return player != nullptr && !player->quitted();
}

}  // namespace

void AdditiveSceneLoaderOnStart::LoadAllScenes() {
  if (!Playing()) return;
  for (const std::string& name : sceneList)
    engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
}

void AdditiveSceneLoaderOnStart::UnloadAllScenes() {
  if (!Playing()) return;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // Counting upwards works because the unloads take effect in a later frame: the scene count and
  // the indices stay put during the loop. With immediate removal, each unload would shift the next
  // scene into the index just visited.
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (scene != nullptr && scene != active) engine::SceneManager::UnloadSceneAsync(scene->name());
  }
}

void AdditiveSceneLoaderOnStart::RegisterComponentType() {
  engine::ComponentType::Register<AdditiveSceneLoaderOnStart>("AdditiveSceneLoaderOnStart")
      .Field("sceneList", &AdditiveSceneLoaderOnStart::sceneList)
      .Method("LoadAllScenes", &AdditiveSceneLoaderOnStart::LoadAllScenes)
      .Method("UnloadAllScenes", &AdditiveSceneLoaderOnStart::UnloadAllScenes);
}
