// Additive loads of the configured list; unloading every open scene but the active one.
#include "delivery/AdditiveSceneLoaderOnStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

// Lists the names in the scene manager's order, which lets the tests check the load order as well
// as the set of scenes.
std::vector<std::string> OpenScenes() {
  std::vector<std::string> names;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    names.push_back(engine::SceneManager::GetSceneAt(i)->name());
  return names;
}

class AdditiveSceneLoaderOnStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AdditiveSceneLoaderOnStart::RegisterComponentType();
    // Serves scenes from memory. "Main" carries the loader with its list, the others are empty,
    // and an unknown name yields no scene data.
    engine::SceneManager::SetSceneSource([](const std::string& name) -> std::optional<std::string> {
      if (name == "Main")
        return R"({"objects": [{"name": "Loader", "components": [{"type": "AdditiveSceneLoaderOnStart",
                  "fields": {"sceneList": ["Hud", "Fx"]}}]}]})";
      if (name == "Hud" || name == "Fx" || name == "Other") return R"({"objects": []})";
      return std::nullopt;
    });
  }
  // The source is static state that outlives the fixture, so it is cleared for the tests that
  // follow.
  void TearDown() override { engine::SceneManager::SetSceneSource(nullptr); }

  engine::Player m_player;
};

TEST_F(AdditiveSceneLoaderOnStartTest, FirstUpdateAddsTheListInOrderAndUnloadKeepsOnlyTheActive) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
  // Opened before the first frame, so it precedes the loader's scenes: "Hud" and "Fx" are added
  // when Step runs the loader's Start.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Other", engine::LoadSceneMode::Additive));
  m_player.Step(0.016f);
  EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Main", "Other", "Hud", "Fx"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");

  auto* loader = engine::GameObject::Find("Loader")->GetComponent<AdditiveSceneLoaderOnStart>();
  // Only "Main" is kept because the choice goes by the active scene, not by the loader's list.
  loader->UnloadAllScenes();
  EXPECT_EQ(OpenScenes().size(), 4u);  // in the background: applied next frame
  m_player.Step(0.016f);
  // "Other" was never in the list and goes too.
  EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Main"}));
}

// The source could supply "Hud", so its absence shows that the quit check stopped the load. The
// loader sits on no game object, and the method is called directly.
TEST_F(AdditiveSceneLoaderOnStartTest, NothingHappensOnceTheApplicationHasQuit) {
  m_player.Quit();
  AdditiveSceneLoaderOnStart detached;
  detached.sceneList = {"Hud"};
  detached.LoadAllScenes();
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Hud"), nullptr);
}

}  // namespace
