// The packaged resources: asset files under one root folder, loaded by name as a game
// engine does (docs/bundle-format.md, "Packaged resources").
//
//   engine::Resources::SetRoot(install + "/Resources");   // default: <dataPath>/Resources
//   auto* boot = engine::Resources::Load<engine::TextAsset>("LuaFiles/Lua/Booter.lua");
//   // text: the exact file first, then the name + ".txt", then + ".bytes"
//   auto* tex = engine::Resources::Load<engine::Texture2D>("ShaderData/dissolve");  // .png
//   engine::Resources::Load("../secret", engine::AssetType::TextAsset);  // nullptr, error
//   engine::Resources::UnloadAsset(boot);   // destroyed; a later Load reads the file again
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetType.h"
#include "engine/assets/ResourceRequest.h"

namespace engine {

class Object;

class Resources {
 public:
  Resources() = delete;

  // The folder names are looked up in; an empty root restores the default.
  static void SetRoot(std::string root);
  static std::string root();

  // The asset at path as type, or nullptr: missing (silently), or refused / broken (with an
  // error line). A second load of the same file and type gives the same object.
  static Object* Load(std::string_view path, AssetType type = AssetType::Any);
  template <class T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(Load(path, AssetTypeOf<T>));
  }
  // Loaded at the next background step (AssetBundle::StepBackgroundLoads) or CompleteNow.
  static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, AssetType type = AssetType::Any);

  // Destroys an asset loaded from the resources or a bundle; its handles read none. Scene
  // objects and objects the program made itself are refused with a warning.
  static void UnloadAsset(Object* asset);
  // Destroys every asset loaded from the packaged resources that nothing holds any more: no
  // scene field, material, sprite, live script value or other handle but this loader's own
  // (repeated, so a texture goes with the last sprite that held it). Bundle assets are left
  // to their bundles' reference counts. Returns how many were destroyed.
  static int UnloadUnusedAssets();

  // The file path would load from, or empty (missing or refused, without logging).
  static std::string FindFile(std::string_view path, AssetType type);
  // Rooted paths, "." or ".." segments, backslashes and empty names are refused.
  static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
