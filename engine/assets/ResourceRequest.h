// The background load of a packaged resource, done at its first step.
//
//   auto req = engine::Resources::LoadAsync("LuaFiles/Lua/Booter.lua", engine::AssetType::TextAsset);
//   engine::AssetBundle::StepBackgroundLoads();
//   req->asset<engine::TextAsset>();   // the text, or nullptr
#pragma once

#include <string>

#include "engine/assets/AssetType.h"
#include "engine/assets/BackgroundLoad.h"
#include "engine/core/Object.h"

namespace engine {

class ResourceRequest final : public BackgroundLoad {
 public:
  Object* asset() const { return m_asset.get(); }
  template <class T>
  T* asset() const {
    return static_cast<T*>(m_asset.get());
  }

 protected:
  void Step() override;

 private:
  friend class Resources;
  ResourceRequest(std::string path, AssetType type) : m_path(std::move(path)), m_type(type) {}

  std::string m_path;
  AssetType m_type;
  Handle<Object> m_asset;
};

}  // namespace engine
