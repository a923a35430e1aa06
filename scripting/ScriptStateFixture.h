// The tests' install for the script host: a temporary data and persistent folder, a fresh
// frame player, scenes from a table, and the script state back at process start.
//
//   class StateTest : public ScriptStateFixture {};
//   TEST_F(StateTest, X) {
//     WritePackaged("Lua/Booter.lua", "GameApp = {}");   // Data/Resources/LuaFiles/Lua/...
//     LuaStateMgr::Instance().Init();                    // bound by the installed binder
//     LuaStateMgr::Instance().DoFile("Lua/Booter.lua");
//     Step();                                            // one frame of 1/60 s
//   }
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/lua/LuaTesting.h"
#include "scripting/AsyncLoader.h"
#include "scripting/LuaStateMgr.h"

class ScriptStateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_root = fs::temp_directory_path() /
             ("ferrule_scripting_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
              std::to_string(::getpid()));
    fs::remove_all(m_root);
    fs::create_directories(m_root / "Data" / "Resources");
    engine::Application::ResetForTests();
    engine::Application::Configure({(m_root / "Data").string(), (m_root / "StreamingAssets").string(),
                                    (m_root / "persistent").string()});
    WriteEmptyAssetInstall();
    ResetHost();
    m_player = std::make_unique<engine::Player>();
    engine::SceneManager::SetSceneSource([this](const std::string& name) -> std::optional<std::string> {
      auto it = m_scenes.find(name);
      if (it == m_scenes.end()) return std::nullopt;
      return it->second;
    });
  }

  void TearDown() override {
    m_player.reset();
    ResetHost();
    engine::SceneManager::SetSceneSource(nullptr);
    engine::Application::ResetForTests();
    std::filesystem::remove_all(m_root);
  }

  // Derived fixtures reset what they add, after this.
  virtual void ResetHost() {
    LuaStateMgr::Instance().Dispose();
    AsyncLoader::ResetForTests();
  }

  // A script under the packaged "LuaFiles" folder.
  void WritePackaged(const std::string& name, const std::string& text) {
    Write(m_root / "Data" / "Resources" / "LuaFiles" / name, text);
  }
  // A script under the patch folder's "LuaFiles".
  void WritePatched(const std::string& name, const std::string& text) {
    Write(m_root / "persistent" / "patches" / "LuaFiles" / name, text);
  }

  void AddScene(const std::string& name, const std::string& json) { m_scenes[name] = json; }

  // The asset layer starts from a manifest bundle and an asset list: an install without
  // content still has both (a manifest of no bundles, a list of one record), and the
  // sprite lists.
  void WriteEmptyAssetInstall() {
    const std::string manifest = engine::AssetBundleManifest::Serialize({});
    const std::vector<uint8_t> bundle = engine::BundleFormat::Write(
        engine::AssetBundleManifest::kBundleName,
        {{engine::AssetBundleManifest::kAssetName, engine::BundleEntryKind::Manifest,
          std::vector<uint8_t>(manifest.begin(), manifest.end())}},
        {});
    Write(m_root / "StreamingAssets" / "AssetBundle" / "AssetBundle", std::string(bundle.begin(), bundle.end()));
    Write(m_root / "Data" / "Resources" / "assetlist.txt", "none data/none.txt\n");
    // The sprite lists are read at every boot too: one record each, naming nothing real.
    Write(m_root / "Data" / "Resources" / "atlaslist.txt", "none none.png\n");
    Write(m_root / "Data" / "Resources" / "pnglist.txt", "none.png /none.png\n");
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) m_player->Step(1.0f / 60);
  }

  engine::lua::State& state() {
    engine::lua::State* s = LuaStateMgr::Instance().luaState();
    if (s == nullptr) throw std::runtime_error("no script state");
    return *s;
  }
  template <class T>
  T Eval(const std::string& expression) {
    return engine::lua::testing::Eval<T>(state(), expression);
  }

  std::filesystem::path m_root;
  std::unique_ptr<engine::Player> m_player;
  std::map<std::string, std::string> m_scenes;

 private:
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};
