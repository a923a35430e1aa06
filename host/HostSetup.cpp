// The client's set-up.
#include "host/HostSetup.h"

#include <string>

#include "engine/anim/AnimationAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Shader.h"
#include "engine/core/Record.h"

#include "delivery/ServiceHooks.h"
#include "host/LuaBinder.h"
#include "host/RegisterComponents.h"
#include "scripting/LuaStateMgr.h"

namespace host {

void Install() {
  RegisterComponents();
  LuaStateMgr::SetBinder(&LuaBinder::Bind);
  delivery::InstallServiceHooks();
  // Assets named in scene data and data assets ("grass" for the entry "grass.asset") come
  // from the bundles loaded by then, else from the packaged resources ("grass.asset" there).
  engine::SceneAssets::SetResolver([](std::string_view name) -> engine::Object* {
    const std::string entry = std::string(name) + ".asset";
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
      if (bundle->Contains(entry)) return bundle->LoadAsset(entry);
      if (bundle->Contains(name)) return bundle->LoadAsset(name);
    }
    if (engine::Shader* shader = engine::Shader::Find(name)) return shader;  // a program by its name ("Fx/BloomBox")
    // Then the packaged resources, so an install without bundles (the editing tools') names
    // its data assets too.
    if (!engine::Resources::IsSafeRelativePath(name)) return nullptr;
    return engine::Resources::Load(name, engine::AssetType::ScriptableObject);
  });
  // Clips, controllers and timelines named in templates: the loaded bundles first (entry
  // "Hero.controller" or "Hero"), then the packaged resources.
  engine::AnimationAssets::SetResolver([](engine::AssetType type, std::string_view name) -> engine::Object* {
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles())
      if (bundle->Contains(name)) return bundle->LoadAsset(name, type);
    return engine::Resources::Load(name, type);
  });
}

}  // namespace host
