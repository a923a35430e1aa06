// The scripts' library GameSound.
#include "services/GameSoundWrap.h"

#include "services/GameSound.h"

// Exposes the four GameSound script functions to Lua under a library of the same name, working on
// its own copy of the builder passed in.
void GameSoundWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  m.Library("GameSound")
      .Func("PlaySoundEffect", &GameSound::PlaySoundEffect)
      .Func("StopSoundEffect", &GameSound::StopSoundEffect)
      .Func("PreloadSoundEffects", &GameSound::PreloadSoundEffects)
      .Func("ClearSoundEffects", &GameSound::ClearSoundEffects)
      .End();
}
