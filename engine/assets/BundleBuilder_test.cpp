#include "engine/assets/BundleBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetsTesting.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Material.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr const char* kMap = R"({"bundles": {
  "common": ["textures/glow.png", "ui/icons.spriteatlas"],
  "ui/login": ["prefabs/LoginPanel.prefab", "materials/Glow.mat"],
  "data": {"assets": ["config/skill.asset", "Lua/Booter.lua"], "dependencies": ["ui/login"]}
}})";

class BundleBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src.Write("bundles.json", kMap);
    src.Write("textures/glow.png", engine::asset_testing::MakeSolidPng(2, 2, {255, 255, 0, 255}));
    src.Write("ui/pics/icons.png", engine::asset_testing::MakeSolidPng(8, 4, {0, 0, 255, 255}));
    src.Write("ui/icons.spriteatlas", R"({"texture": "pics/icons.png", "pixelsPerUnit": 32,
        "sprites": [{"name": "icon_gold", "rect": [0, 0, 4, 4]}, {"name": "icon_gem", "rect": [4, 0, 4, 4]}]})");
    src.Write("prefabs/LoginPanel.prefab", R"({"objects": [{"name": "LoginPanel"}]})");
    src.Write("materials/Glow.mat",
              R"({"shader": "FX/Glow", "textures": {"_MainTex": "../textures/glow.png"}, "keywords": ["GLOW_ON"]})");
    src.Write("config/skill.asset", R"({"type": "SkillConfig", "record": {"id": 7}})");
    src.Write("Lua/Booter.lua", "print('boot')\n");
  }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  std::string Build(const std::string& out) { return BundleBuilder::Build(src.root(), out); }

  engine::asset_testing::TempFolder src;
  engine::asset_testing::TempFolder out;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = ReadText(e.path().string());
  }
  return files;
}

TEST_F(BundleBuilderTest, BuildsBundlesTheManifestAndTheListsThatReadBack) {
  BundleBuilder::Report report;
  ASSERT_EQ(BundleBuilder::Build(src.root(), out.root(), &report), "");
  EXPECT_EQ(report.bundles, (Names{"common", "data", "ui/login"}));
  EXPECT_EQ(report.assets, 6u);

  EXPECT_EQ(ReadText(out.Path("assetlist.txt")),
            "common textures/glow.png\n"
            "common ui/icons.spriteatlas\n"
            "data config/skill.asset\n"
            "data Lua/Booter.lua\n"
            "ui/login prefabs/LoginPanel.prefab\n"
            "ui/login materials/Glow.mat\n");
  EXPECT_EQ(ReadText(out.Path("atlaslist.txt")), "icons icon_gold.png\nicons icon_gem.png\n");

  AssetBundle* mb = AssetBundle::LoadFromFile(out.Path("AssetBundle/AssetBundle"));
  ASSERT_NE(mb, nullptr);
  auto* manifest = mb->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
  ASSERT_NE(manifest, nullptr);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (Names{"common", "data", "ui/login"}));
  // The material's texture made ui/login depend on common; data names ui/login itself.
  EXPECT_EQ(manifest->GetDirectDependencies("ui/login"), Names{"common"});
  EXPECT_EQ(manifest->GetAllDependencies("data"), (Names{"ui/login", "common"}));
  EXPECT_EQ(manifest->GetAllDependencies("common"), Names{});

  AssetBundle* common = AssetBundle::LoadFromFile(out.Path("AssetBundle/common"));
  AssetBundle* login = AssetBundle::LoadFromFile(out.Path("AssetBundle/ui/login"));
  AssetBundle* data = AssetBundle::LoadFromFile(out.Path("AssetBundle/data"));
  ASSERT_TRUE(common && login && data);
  EXPECT_EQ(login->dependencies(), Names{"common"});
  EXPECT_EQ(login->GetAllAssetNames(), (Names{"LoginPanel.prefab", "Glow.mat"}));

  auto* mat = login->LoadAsset<engine::Material>("Glow.mat");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->GetTexture("_MainTex"), common->LoadAsset<engine::Texture2D>("glow.png"));
  EXPECT_TRUE(mat->IsKeywordEnabled("GLOW_ON"));
  auto* atlas = common->LoadAsset<engine::SpriteAtlas>("icons.spriteatlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->GetSprite("icon_gem")->pixelsPerUnit(), 32.0f);
  EXPECT_EQ(atlas->texture()->width(), 8);
  EXPECT_EQ(login->LoadAsset<engine::GameObjectTemplate>("LoginPanel.prefab")->rootName(), "LoginPanel");
  EXPECT_EQ(data->LoadAsset<engine::ScriptableObject>("skill.asset")->record()["id"], 7);
  EXPECT_EQ(data->LoadAsset<engine::TextAsset>("Booter.lua")->text(), "print('boot')\n");
}

TEST_F(BundleBuilderTest, DataAssetTypesGetTheirSerialisationHooks) {
  ScriptableObject::RegisterType("SkillConfig", {.afterDeserialize = [](nlohmann::json& r) { r["read"] = true; },
                                                 .beforeSerialize = [](nlohmann::json& r) { r["written"] = 2; }});
  ASSERT_EQ(BundleBuilder::Build(src.root(), out.root(), nullptr), "");
  AssetBundle* data = AssetBundle::LoadFromFile(out.Path("AssetBundle/data"));
  ASSERT_NE(data, nullptr);
  const nlohmann::json& record = data->LoadAsset<engine::ScriptableObject>("skill.asset")->record();
  ScriptableObject::RegisterType("SkillConfig", {});
  EXPECT_EQ(record["id"], 7);
  EXPECT_EQ(record["written"], 2);
  EXPECT_EQ(record["read"], true);
}

TEST_F(BundleBuilderTest, SameSourcesGiveTheSameBytes) {
  engine::asset_testing::TempFolder again;
  ASSERT_EQ(Build(out.root()), "");
  ASSERT_EQ(Build(again.root()), "");
  const auto first = Tree(out.root());
  EXPECT_EQ(first.size(), 6u);  // three bundles, the manifest, two lists
  EXPECT_EQ(first, Tree(again.root()));
  ASSERT_EQ(Build(out.root()), "");  // rebuilt in place: no leftovers, same bytes
  EXPECT_EQ(Tree(out.root()), first);
}

TEST_F(BundleBuilderTest, BadSourcesFailWithAReasonAndWriteNothing) {
  struct Case {
    const char* what;
    const char* file;
    std::string content;
    const char* fragment;
  };
  const Case cases[] = {
      {"missing source", "bundles.json", R"({"bundles": {"a": ["nope.txt"]}})", "lists missing file nope.txt"},
      {"cycle", "bundles.json",
       R"({"bundles": {"a": {"assets": [], "dependencies": ["b"]}, "b": {"assets": [], "dependencies": ["a"]}}})",
       "dependency cycle: a -> b -> a"},
      {"unknown dependency", "bundles.json", R"({"bundles": {"a": {"assets": [], "dependencies": ["zz"]}}})",
       "unknown bundle 'zz'"},
      {"shared asset name", "bundles.json", R"({"bundles": {"a": ["Lua/Booter.lua"], "b": ["other/Booter.txt"]}})",
       "share the asset name 'Booter'"},
      {"space in a name", "bundles.json", R"({"bundles": {"my bundle": []}})", "without spaces"},
      {"reserved name", "bundles.json", R"({"bundles": {"AssetBundle": []}})", "reserved"},
      {"escaping path", "bundles.json", R"({"bundles": {"a": ["../x.txt"]}})", "relative path"},
      {"file and folder", "bundles.json", R"({"bundles": {"ui": [], "ui/login": []}})", "would be the folder"},
      {"unknown key", "bundles.json", R"({"bundles": {}, "extra": 1})", "unknown key \"extra\""},
      {"broken png", "textures/glow.png", "not a png", "textures/glow.png: broken PNG"},
      {"sprite outside", "ui/icons.spriteatlas", R"({"texture": "pics/icons.png", "sprites": [{"name": "a", "rect": [6, 0, 4, 4]}]})",
       "rect lies outside"},
      {"material texture in no bundle", "materials/Glow.mat", R"({"shader": "S", "textures": {"_T": "../ui/pics/icons.png"}})",
       "no png listed in any bundle"},
      {"bad template", "prefabs/LoginPanel.prefab", R"({"objects": 3})", "prefabs/LoginPanel.prefab:"},
      {"bad data asset", "config/skill.asset", R"({"record": {}})", "needs a \"type\""},
  };
  src.Write("other/Booter.txt", "x");
  for (const Case& c : cases) {
    const auto saved = src.Read(c.file);
    src.Write(c.file, c.content);
    engine::asset_testing::TempFolder target;
    const std::string error = Build(target.root());
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(fs::is_empty(target.root())) << c.what;
    src.Write(c.file, saved);
  }
  EXPECT_EQ(Build(out.root()), "");  // the sources are whole again
}

}  // namespace
}  // namespace engine
