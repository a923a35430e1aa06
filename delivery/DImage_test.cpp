// The dynamic image: its creation step through the start handler in force, the running
// handler's request by png name, and the answer to the engine's atlas requests.
#include "delivery/DImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "delivery/GameSpriteTesting.h"
#include "delivery/ImageOrder.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/core/SceneManager.h"
#include "engine/assets/SpriteLookup.h"
#include "engine/ui/UiComponentTypes.h"

namespace {

// Drives DImage through its static handlers and checks what each waking image asks for. Two tests
// install a recording edit-mode handler and need no assets; the other two call Start first,
// because they wait for real sprites and atlases to arrive over several steps. The start handlers
// are process-wide, so the fixture puts them back after each test. The placeholder sprite it owns
// is the picture whose name decides whether a handler is called.
class DImageTest : public delivery_testing::SpriteTest {
 protected:
  DImageTest() {
    m_texture = std::make_unique<engine::Texture2D>(4, 4);
    m_placeholder = engine::Sprite::Create(m_texture.get(), {0, 0, 4, 4}, {0.5f, 0.5f}, 100, "placeholder");
  }
  ~DImageTest() override {
    // The edit-mode handler is emptied first because SetOnStartHandle(false) then copies the empty
    // one into onStart. In the other order onStart would keep a lambda that refers to locals of a
    // finished test.
    DImage::SetOnStartHandle4EditMode(nullptr);
    DImage::SetOnStartHandle(false);
  }

  // A DImage made as scene data makes one: fields set before the object wakes.
  DImage* Make(const std::string& imageName, engine::Sprite* shown, bool replace = true) {
    engine::GameObject* go = engine::GameObject::Create("Dyn");
    // Adding the component to an active object would wake it with an empty ImageName, and Awake
    // would return early. The object stays inactive until the fields and the sprite are set.
    go->SetActive(false);
    auto* image = go->AddComponent<DImage>();
    image->ImageName = imageName;
    image->ReplaceOnStart = replace;
    image->set_sprite(shown);
    go->SetActive(true);
    return image;
  }

  std::unique_ptr<engine::Texture2D> m_texture;
  std::unique_ptr<engine::Sprite> m_placeholder;
};

TEST_F(DImageTest, TheCreationStepCallsTheHandlerOnlyForAnotherPicture) {
  struct Call {
    DImage* image;
    bool replace;
  };
  std::vector<Call> calls;
  // The lambda refers to calls, which outlives each image made here; the handler must be stored
  // before the mode switch that copies it.
  DImage::SetOnStartHandle4EditMode([&](DImage* d, bool replace) { calls.push_back({d, replace}); });
  DImage::SetOnStartHandle(false);  // the edit-mode handler is now in force
  EXPECT_FALSE(DImage::runningHandleInstalled());

  struct Case {
    const char* what;
    const char* name;
    bool shows_sprite;
    bool replace;
    bool called;
  };
  // Awake decides by name and shown sprite only. ReplaceOnStart does not stop the call but travels
  // as its second argument, which is why the second case still expects one.
  const Case cases[] = {
      {"another picture", "icon_gold", true, true, true},
      {"replace off is passed on", "icon_gold", true, false, true},
      {"already the named picture", "placeholder", true, true, false},
      {"no name", "", true, true, false},
      {"no picture at all", "icon_gold", false, true, false},
  };
  for (const Case& c : cases) {
    calls.clear();
    DImage* image = Make(c.name, c.shows_sprite ? m_placeholder.get() : nullptr, c.replace);
    ASSERT_EQ(calls.size(), c.called ? 1u : 0u) << c.what;
    if (c.called) {
      EXPECT_EQ(calls[0].image, image) << c.what;
      EXPECT_EQ(calls[0].replace, c.replace) << c.what;
    }
  }

  // No handler installed: nothing happens.
  DImage::SetOnStartHandle4EditMode(nullptr);
  DImage::SetOnStartHandle(false);
  calls.clear();
  DImage* image = Make("icon_gold", m_placeholder.get());
  EXPECT_TRUE(calls.empty());
  // An ImageOrder is added by GameSprite when it accepts a request, so its absence shows that no
  // png was asked for.
  EXPECT_EQ(image->GetComponent<ImageOrder>(), nullptr);
}

TEST_F(DImageTest, SceneDataGivesItsFieldsBeforeTheCreationStep) {
  engine::UiComponentTypes::RegisterAll();
  DImage::RegisterComponentType();
  // Turns the name in the scene's "sprite" field into the fixture's placeholder, so that Awake
  // finds a shown sprite to compare with "icon_gold".
  engine::SpriteLookup::SetResolver([this](std::string_view name) {
    return name == "placeholder" ? m_placeholder.get() : nullptr;
  });
  engine::SceneManager::SetSceneSource([](const std::string&) -> std::optional<std::string> {
    return R"({"objects": [{"name": "Dyn", "components": [{"type": "DImage", "fields":
               {"sprite": "placeholder", "ImageName": "icon_gold", "ReplaceOnStart": false}}]}]})";
  });
  std::vector<std::pair<std::string, bool>> calls;
  DImage::SetOnStartHandle4EditMode([&](DImage* d, bool replace) { calls.push_back({d->ImageName, replace}); });
  DImage::SetOnStartHandle(false);
  const bool loaded = engine::SceneManager::LoadScene("Any");
  // Source and resolver are cleared before the first ASSERT, which leaves the test on failure; the
  // resolver captures this fixture and must not outlast it.
  engine::SceneManager::SetSceneSource(nullptr);
  engine::SpriteLookup::SetResolver(nullptr);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, bool>>{{"icon_gold", false}}));
  DImage* image = engine::GameObject::Find("Dyn")->GetComponent<DImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite(), m_placeholder.get());
  EXPECT_TRUE(DImage().ReplaceOnStart);  // true unless scene data says otherwise
}

TEST_F(DImageTest, WhileRunningItAsksForItsPngUnlessAScriptDid) {
  Start();
  DImage::SetOnStartHandle(true);
  EXPECT_TRUE(DImage::runningHandleInstalled());
  // "gold" differs from "placeholder", so waking records "gold.png" in the ImageOrder at once,
  // while the sprite itself arrives in a later step.
  DImage* image = Make("gold", m_placeholder.get());
  ASSERT_NE(image->GetComponent<ImageOrder>(), nullptr);
  EXPECT_EQ(image->GetComponent<ImageOrder>()->GetImageName(), "gold.png");
  // Replace off: the placeholder stays.
  DImage* kept = Make("gold", m_placeholder.get(), false);
  EXPECT_EQ(kept->GetComponent<ImageOrder>(), nullptr);
  ASSERT_TRUE(Until([&] { return image->sprite() != m_placeholder.get(); }));
  // The arrived sprite carries the png name without its extension: "gold.png" gives "gold".
  EXPECT_EQ(image->sprite()->name(), "gold");

  // A script that asked first wins over the scene's default.
  engine::GameObject* go = engine::GameObject::Create("Scripted");
  go->SetActive(false);
  auto* scripted = go->AddComponent<DImage>();
  scripted->ImageName = "gold";
  scripted->set_sprite(m_placeholder.get());
  // The script's request is made while the object is still inactive, so the ImageOrder already
  // holds "bar.png" when Awake runs and SetImageComponentDynamic backs off.
  GameSprite::SetImageComponent(go, "bar.png", nullptr, false);
  go->SetActive(true);
  // Running until nothing is loading gives a stray "gold.png" request time to arrive, so the
  // checks below would notice it.
  ASSERT_TRUE(Settle());
  Step();
  EXPECT_EQ(go->GetComponent<ImageOrder>()->GetImageName(), "bar.png");
  EXPECT_EQ(scripted->sprite()->name(), "bar");
  EXPECT_EQ(kept->sprite(), m_placeholder.get());
}

TEST_F(DImageTest, AtlasRequestsAreAnsweredOnceThroughTheAssetManager) {
  Start();
  DImage::InitRequestAtlasHandle();
  // A second subscription would answer each request twice; the extra Step before the count gives
  // such a second answer time to show.
  DImage::InitRequestAtlasHandle();
  EXPECT_TRUE(DImage::atlasHandleInstalled());
  std::vector<engine::SpriteAtlas*> answers;
  engine::SpriteAtlasManager::RequestAtlas("icons", [&](engine::SpriteAtlas* a) { answers.push_back(a); });
  EXPECT_TRUE(answers.empty());  // from a later step
  ASSERT_TRUE(Until([&] { return !answers.empty(); }));
  Step();
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_NE(answers[0], nullptr);
  EXPECT_NE(answers[0]->GetSprite("gold"), nullptr);
  // One request took one reference, and RequestAtlas does not release it after answering.
  EXPECT_EQ(AssetsManager::GetResource("icons")->refCount(), 1);  // kept loaded

  // Not in the asset list, or no atlas: answered with nothing.
  answers.clear();
  engine::SpriteAtlasManager::RequestAtlas("nope", [&](engine::SpriteAtlas* a) { answers.push_back(a); });
  // No step runs in between: without a resource to wait for, RequestAtlas calls back before it
  // returns.
  EXPECT_EQ(answers, (std::vector<engine::SpriteAtlas*>{nullptr}));
  engine::SpriteAtlasManager::RequestAtlas("readme", [&](engine::SpriteAtlas* a) { answers.push_back(a); });
  // "readme" is listed but is a text asset, so its answer comes through the completion path. The
  // size of 2 counts the earlier "nope" answer too.
  ASSERT_TRUE(Until([&] { return answers.size() == 2; }));
  Step();
  EXPECT_EQ(answers, (std::vector<engine::SpriteAtlas*>{nullptr, nullptr}));
}

}  // namespace
