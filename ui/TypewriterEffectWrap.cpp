// Registration of the typewriter.
#include "ui/TypewriterEffectWrap.h"

#include "ui/TypewriterEffect.h"

void TypewriterEffectWrap::Register(const engine::lua::ModuleBuilder& module) {
  using Pelkar::UI::TypewriterEffect;
  // On the engine's component classes: "__eq" and "__tostring" come with the class.
  engine::lua::ModuleBuilder(module)
      .Class<TypewriterEffect, engine::Behaviour>("TypewriterEffect")
      .Func("SetOnFinishedCallback", &TypewriterEffect::SetOnFinishedCallback)
      .Func("Reset", &TypewriterEffect::Reset)
      .Func("Finish", &TypewriterEffect::Finish)
      .Var("charsPerSecond", &TypewriterEffect::charsPerSecond)
      .Var("delayOnPeriod", &TypewriterEffect::delayOnPeriod)
      .Var("delayOnNewLine", &TypewriterEffect::delayOnNewLine)
      .Var("isActive", &TypewriterEffect::isActive)
      .End();
}
