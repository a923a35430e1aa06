// The grey fade of a camera's picture.
#include "ui/ScreenGrey.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "ui/UiEffectShaders.h"

void ScreenGrey::OnEnable() {
  // With no graphics device initialised the compile step is skipped and isSupported() alone
  // decides.
  engine::Shader* shader = curShader.get();
  // A shader the driver refuses is found out by compiling it now, not at the first frame.
  const bool shader_ok = shader != nullptr && shader->isSupported() &&
                         (!engine::GraphicsDevice::initialized() || engine::ShaderLibrary::CompileAll(*shader));
  // Shader and material are judged here, at the moment of enabling, so both must be assigned
  // before that. Assigning them afterwards does not switch the component back on.
  if (!engine::SystemInfo::supportsImageEffects() || !shader_ok || curMaterial.get() == nullptr) set_enabled(false);
  timeEclapsed = 0;
}

void ScreenGrey::Update() {
  // The sum keeps growing after the fade ends; the clamp below then holds the curve at its value
  // for 1. With a duration of 2, half a second gives t = 0.25, which the default curve turns into
  // 0.15625.
  timeEclapsed += engine::Time::deltaTime();
  // No duration: the fade is over at once.
  const float t = duration > 0 ? std::clamp(timeEclapsed / duration, 0.0f, 1.0f) : 1.0f;
  greyScaleAmount = animationCurve.Evaluate(t);
}

void ScreenGrey::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  engine::Material* material = curMaterial.get();
  // The material can be missing here even though OnEnable checked it, as the field is public. The
  // plain copy still fills the destination, so the picture is passed on unchanged.
  if (material == nullptr) {
    engine::Graphics::Blit(source, destination);
    return;
  }
  // The amount must be on the material before the blit that draws with it.
  material->SetFloat("_Luminance", greyScaleAmount);
  engine::Graphics::Blit(source, destination, material);
}

void ScreenGrey::RegisterComponentType() {
  UiEffectShaders::Register();
  engine::ComponentType::Register<ScreenGrey>("ScreenGrey")
      .Field("curShader", &ScreenGrey::curShader)
      .Field("curMaterial", &ScreenGrey::curMaterial)
      .Field("greyScaleAmount", &ScreenGrey::greyScaleAmount)
      .Field("animationCurve", &ScreenGrey::animationCurve)
      .Field("duration", &ScreenGrey::duration)
      .Field("timeEclapsed", &ScreenGrey::timeEclapsed)
      .Method("ResetToBeginning", &ScreenGrey::ResetToBeginning);
}
