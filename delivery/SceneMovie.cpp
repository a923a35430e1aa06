// The intro scene's movie, then the login scene.
#include "delivery/SceneMovie.h"

#include "delivery/MoviePlayer.h"
#include "engine/core/ComponentType.h"
#include "engine/core/SceneManager.h"

// Runs one coroutine from Start that waits for the movie at moviePath to return, lets one more
// frame pass, then asynchronously loads the scene named by kNextScene.
void SceneMovie::Start() { StartCoroutine(PlayMovie()); }

engine::Routine SceneMovie::PlayMovie() {
  co_await MoviePlayer::PlayMovie(moviePath);
  co_await engine::NextFrame{};
  co_await engine::SceneManager::LoadSceneAsync(kNextScene);
}

void SceneMovie::RegisterComponentType() {
  engine::ComponentType::Register<SceneMovie>("SceneMovie").Field("moviePath", &SceneMovie::moviePath);
}
