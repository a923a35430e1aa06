/*
 * Checks Resources against files written to a temporary folder: which file a path resolves to,
 * which paths are refused, how source files become textures, sprites, atlases and materials, and
 * when loaded objects go away. The fixture points the static root at its folder before each test
 * and clears it afterwards. Some tests rewrite a file after loading it, which tells an object kept
 * from before from a fresh read.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(dir.Path("Resources"));
    dir.Write("Resources/LuaFiles/Lua/Booter.lua", "booter");
    dir.Write("Resources/assetlist.txt", "list");
    dir.Write("Resources/data/config.txt", "config");
    dir.Write("Resources/data/blob.bytes", "blob");
    // both and both.txt hold different words, so the text that comes back tells which candidate
    // won.
    dir.Write("Resources/data/both", "exact");
    dir.Write("Resources/data/both.txt", "suffixed");
    dir.Write("Resources/ShaderData/dissolve.png", asset_testing::MakeSolidPng(3, 2, {1, 2, 3, 255}));
  }
  void TearDown() override {
    // The root is static and outlives the fixture, so without this reset later suites would still
    // look in this test's folder.
    Resources::SetRoot({});
    BackgroundLoad::DiscardAll();
  }
  // A failed load becomes a marker that no fixture file contains, so one string comparison covers
  // both content and absence.
  std::string Text(std::string_view path) {
    auto* t = Resources::Load<TextAsset>(path);
    return t ? t->text() : "<none>";
  }
  asset_testing::TempFolder dir;
};

TEST_F(ResourcesTest, TextIsTheExactFileFirstThenWithTxtThenWithBytes) {
  // data/config has no exact file, so config.txt answers; data/both stops at the exact file and
  // both.txt is not read. LuaFiles/Lua/Booter finds nothing because .lua is not among the suffixes
  // tried.
  const std::pair<const char*, const char*> cases[] = {
      {"LuaFiles/Lua/Booter.lua", "booter"}, {"LuaFiles/Lua/Booter", "<none>"},
      {"assetlist.txt", "list"},            {"data/config", "config"},
      {"data/config.txt", "config"},        {"data/blob", "blob"},
      {"data/both", "exact"},               {"data/missing", "<none>"},
      {"data", "<none>"},  // a folder
  };
  ScopedLogCapture capture;
  for (const auto& [path, want] : cases) EXPECT_EQ(Text(path), want) << path;
  EXPECT_TRUE(capture.entries().empty());  // missing resources are quiet
  // Both spellings end at one file and must give the same object, not two copies of it.
  EXPECT_EQ(Resources::Load("data/config", AssetType::TextAsset), Resources::Load("data/config.txt", AssetType::TextAsset));
}

TEST_F(ResourcesTest, RootedAndEscapingPathsAreRefused) {
  // The file really exists just above the root, so its refusal cannot be mistaken for a missing
  // file.
  dir.Write("secret.txt", "secret");
  // data/../config would stay inside the root and is refused all the same: the form of the path
  // decides, not where it ends up.
  for (const char* path : {"/etc/passwd", "../secret.txt", "data/../../secret.txt", "data/../config", "./data/config",
                           "data//config", "C:/x", "data\\config", ""}) {
    // A new capture for each path, so an error logged for an earlier one cannot satisfy this
    // check.
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::Load(path, AssetType::TextAsset), nullptr) << path;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Resources.Load: refused path")) << path;
  }
}

TEST_F(ResourcesTest, DefaultRootIsTheDataFoldersResources) {
  Resources::SetRoot({});
  Application::Configure({dir.root(), dir.Path("Streaming"), dir.Path("persist")});
  EXPECT_EQ(Resources::root(), dir.root() + "/Resources");
  EXPECT_EQ(Text("data/config"), "config");
  Application::ResetForTests();
}

TEST_F(ResourcesTest, PicturesAtlasesAndMaterialsLoadFromTheirSourceFiles) {
  auto* tex = Resources::Load<Texture2D>("ShaderData/dissolve");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), 3);
  EXPECT_EQ(tex->name(), "dissolve");
  auto* sprite = Resources::Load<Sprite>("ShaderData/dissolve");
  ASSERT_NE(sprite, nullptr);
  // The same path loaded as two types shares one texture object.
  EXPECT_EQ(sprite->texture(), tex);

  dir.Write("Resources/ui/pics/icons.png", asset_testing::MakeSolidPng(8, 8, {9, 9, 9, 255}));
  // The texture path is relative to the folder of the atlas file, so pics/icons.png here means
  // ui/pics/icons.png under the root. The material below follows the same rule.
  dir.Write("Resources/ui/icons.spriteatlas", R"({"texture": "pics/icons.png", "sprites": [{"name": "x", "rect": [0, 0, 8, 8]}]})");
  dir.Write("Resources/ui/fx.mat", R"({"shader": "UI/Default-Outline", "textures": {"_MainTex": "pics/icons.png"}})");
  auto* atlas = Resources::Load<SpriteAtlas>("ui/icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_NE(atlas->GetSprite("x"), nullptr);
  auto* mat = Resources::Load<Material>("ui/fx");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->shaderName(), "UI/Default-Outline");  // kept while no such shader is registered
  EXPECT_EQ(mat->GetTexture("_MainTex"), Resources::Load<Texture2D>("ui/pics/icons"));

  // Unlike a missing file, one that exists but cannot be decoded is reported as an error.
  dir.Write("Resources/ui/broken.png", "no");
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::Load<Texture2D>("ui/broken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "'ui/broken.png' couldn't be loaded as Texture2D"));
}

TEST_F(ResourcesTest, UnloadAssetDestroysAndALaterLoadReadsTheFileAgain) {
  // A handle compares equal to nullptr once its object is destroyed, so it can still be tested
  // after the unload, where a raw pointer would dangle.
  Handle<TextAsset> first = Resources::Load<TextAsset>("data/config");
  ASSERT_NE(first, nullptr);
  dir.Write("Resources/data/config.txt", "changed");
  EXPECT_EQ(Text("data/config"), "config");  // the loaded object stays until unloaded
  Resources::UnloadAsset(first.get());
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(Text("data/config"), "changed");

  Player player;
  GameObject* go = GameObject::Create("scene object");
  ScopedLogCapture capture;
  Resources::UnloadAsset(go);
  EXPECT_FALSE(go->destroyed());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is not a loaded asset"));
}

TEST_F(ResourcesTest, LoadAsyncCompletesAtTheNextStep) {
  auto req = Resources::LoadAsync("LuaFiles/Lua/Booter.lua", AssetType::TextAsset);
  auto missing = Resources::LoadAsync("nothing", AssetType::TextAsset);
  EXPECT_FALSE(req->isDone());
  // One step settles both requests, the found file as done and the missing one as failed.
  AssetBundle::StepBackgroundLoads();
  ASSERT_TRUE(req->isDone());
  ASSERT_NE(req->asset<TextAsset>(), nullptr);
  EXPECT_EQ(req->asset<TextAsset>()->text(), "booter");
  EXPECT_TRUE(missing->failed());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ResourcesTest, UnloadUnusedAssetsKeepsWhatIsStillHeld) {
  // Any handle is a holder, so the loose ones are looked at through raw pointers only.
  ASSERT_NE(Resources::Load<TextAsset>("data/config"), nullptr);
  Handle<TextAsset> held(Resources::Load<TextAsset>("data/blob"));
  // The sprite is used only to reach its texture and gets no handle itself, so it counts as unused
  // while the texture counts as held.
  Handle<Texture2D> texture(Resources::Load<Sprite>("ShaderData/dissolve")->texture());
  // This test has loaded four objects and handles hold two of them, which leaves 2 to unload.
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 2);  // the loose text and the sprite
  EXPECT_EQ(held.get()->text(), "blob");
  EXPECT_NE(texture.get(), nullptr);  // the sprite went; the texture a handle holds stays
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
  // A fresh load reads the file again.
  EXPECT_EQ(Text("data/config"), "config");
}

}  // namespace
}  // namespace engine
