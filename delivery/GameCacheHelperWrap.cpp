// The scripts' library GameCacheHelper.
#include "delivery/GameCacheHelperWrap.h"

#include "delivery/GameCacheHelper.h"

// -- Registration ------------------------------------------------------------------------------

void GameCacheHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // A class on the engine's component: "__eq" (engine-object equality) and "__tostring"
  // come with it; both functions are static.
  m.Class<GameCacheHelper, engine::Component>("GameCacheHelper")
      .Func("SetPermanentCache", &GameCacheHelper::SetPermanentCache)
      .Func("SetTempCache", &GameCacheHelper::SetTempCache)
      .End();
}
