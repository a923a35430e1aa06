// The client's set-up.
#include "host/HostSetup.h"

#include <string>

#include "engine/assets/AssetBundle.h"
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
  // from the bundles loaded by then.
  engine::SceneAssets::SetResolver([](std::string_view name) -> engine::Object* {
    const std::string entry = std::string(name) + ".asset";
    for (engine::AssetBundle* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) {
      if (bundle->Contains(entry)) return bundle->LoadAsset(entry);
      if (bundle->Contains(name)) return bundle->LoadAsset(name);
    }
    return nullptr;
  });
}

}  // namespace host
