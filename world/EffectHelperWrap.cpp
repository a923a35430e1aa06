// Registration of EffectHelper.
#include "world/EffectHelperWrap.h"

#include "engine/core/GameObject.h"
#include "world/EffectHelper.h"

void EffectHelperWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // "__eq" is the engine's object equality, the one every bound class shares.
  m.Library("EffectHelper")
      .Func("SetParticleSystemColor", &EffectHelper::SetParticleSystemColor)
      .Func("__eq", [](engine::Object* a, engine::Object* b) { return engine::ObjectEquals(a, b); })
      .End();
}
