// Registrations of the animation players.
#include "ui/AnimationPlayersWrap.h"

#include <string>

#include "ui/OverrideCrossFade.h"
#include "ui/PlayAnimator.h"

namespace {

// Two free functions give each argument count its own address to bind; with one argument, the C++
// Play settles the fade time itself.
void PlayFade(OverrideCrossFade& fade, const std::string& name) { fade.Play(name); }
void PlayFadeOver(OverrideCrossFade& fade, const std::string& name, float time) { fade.Play(name, time); }

}  // namespace

void OverrideCrossFadeWrap::Register(const engine::lua::ModuleBuilder& module) {
  // The caller's builder is const, so the chain runs on a temporary copy of it.
  engine::lua::ModuleBuilder(module)
      .Class<OverrideCrossFade, engine::Behaviour>("OverrideCrossFade")
      .Func("Play", engine::lua::Overload(&PlayFade, &PlayFadeOver))
      .End();
}

void PlayAnimatorWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<PlayAnimator, engine::Behaviour>("PlayAnimator")
      .Func("Play", &PlayAnimator::Play)
      .End();
}
