// A script drives CreateRenderTexture through its cases and errors.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "host/ScriptHostFixture.h"
#include "scripting/LuaStateMgr.h"
#include "world/BloomEffect.h"

namespace {

// Runs script snippets against a CreateRenderTexture component and checks the camera's target, the
// texture handed to the raw image and the number of live render textures. A static hook stands in
// for the raw image display and records the last texture in shown. The single test is one long
// sequence: the log is captured throughout, so its error counts add up from step to step.
class CreateRenderTextureTest : public ScriptHostFixture {
 protected:
  void SetUp() override {
    ScriptHostFixture::SetUp();
    LuaStateMgr::Instance().Init();
    CreateRenderTexture::showOnRawImage = [this](engine::RawImage&, engine::Texture* t) { shown = t; };
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the fixture goes away.
    CreateRenderTexture::showOnRawImage = nullptr;
    ScriptHostFixture::TearDown();
  }
  // Returns the script's error text, or an empty string if the code ran through.
  std::string Error(const std::string& code) { return engine::lua::testing::ErrorOf(state(), code); }
  engine::Texture* shown = nullptr;
};

TEST_F(CreateRenderTextureTest, LoadRenderTextureReplacesDisposesAndRefuses) {
  engine::GameObject* go = engine::GameObject::Create("Cam");
  auto* camera = go->AddComponent<engine::Camera>();
  auto* crt = go->AddComponent<CreateRenderTexture>();
  auto* image = engine::GameObject::Create("Image")->AddComponent<engine::RawImage>();
  ASSERT_EQ(Error("crt = Engine.GameObject.Find('Cam'):GetComponent('CreateRenderTexture')\n"
                  "assert(crt == Engine.GameObject.Find('Cam'):GetComponent('CreateRenderTexture'))\n"
                  "assert(tostring(crt):find('CreateRenderTexture') ~= nil)\n"
                  "assert(crt.rawImage == nil)"),
            "");
  // Without a raw image: the error, and the component disables itself.
  engine::ScopedLogCapture log;
  // The failure is logged, not raised, so the script itself runs through.
  EXPECT_EQ(Error("crt:LoadRenderTexture(64, 32)"), "");
  EXPECT_EQ(log.Lines(engine::LogLevel::Error), std::vector<std::string>{"camera or rawImage is null"});
  EXPECT_FALSE(crt->enabled());

  crt->rawImage = image;
  // The failed call switched the component off, so it is enabled again by hand.
  crt->set_enabled(true);
  EXPECT_EQ(Error("assert(crt.rawImage ~= nil) crt:LoadRenderTexture(64, 32)"), "");
  engine::RenderTexture* first = crt->renderTexture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 64);
  EXPECT_EQ(first->antiAliasing(), 4);
  EXPECT_EQ(camera->targetTexture(), first);
  EXPECT_EQ(shown, first);
  // Counted with the first texture alive; an equal count after the second load means one was made
  // and one released.
  const int live = engine::RenderTexture::liveCount();
  EXPECT_EQ(Error("crt:LoadRenderTexture(128, 16)"), "");
  EXPECT_EQ(engine::RenderTexture::liveCount(), live);  // the first one is gone
  EXPECT_EQ(crt->renderTexture()->height(), 16);
  EXPECT_EQ(shown, crt->renderTexture());
  // A side outside 1..8192: an error, and the shown texture stays.
  engine::RenderTexture* kept = crt->renderTexture();
  EXPECT_EQ(Error("crt:LoadRenderTexture(0, 16) crt:LoadRenderTexture(16, 9000)"), "");
  // One earlier error plus one for each refused size, 0 and 9000.
  EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 3u);
  EXPECT_EQ(crt->renderTexture(), kept);
  EXPECT_EQ(shown, kept);
  // A wrong argument type, unlike a bad size, does raise a script error.
  EXPECT_NE(Error("crt:LoadRenderTexture('x', 1)"), "");
  // Setting the variable from the script, then destroying the component, disposes.
  EXPECT_EQ(Error("crt.rawImage = nil crt:LoadRenderTexture(8, 8)"), "");
  EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 4u);
  // Put back so that disposal has an image to clear, seen as shown turning null.
  crt->rawImage = image;
  engine::Object::DestroyImmediate(crt);
  EXPECT_EQ(shown, nullptr);
  EXPECT_EQ(engine::RenderTexture::liveCount(), live - 1);
}

}  // namespace
