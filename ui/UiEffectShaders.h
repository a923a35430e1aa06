// The UI toolkit's effect shaders, registered with the engine's shader registry:
// "UI/BoxBlur" (the average of a multi-tap blit's four taps), "UI/ScreenGrey" (the picture
// faded to its luminance by _Luminance), "UI/AlphaTransition" (a circular cut-out) and
// "UI/SpriteGrey" (UI images drawn in grey).
//
//   UiEffectShaders::Register();                    // idempotent
//   engine::Shader::Find("UI/BoxBlur");             // found from now on
#pragma once

class UiEffectShaders {
 public:
  UiEffectShaders() = delete;
  // The built-in shaders first, then these; one found unsupported is registered afresh.
  static void Register();
};
