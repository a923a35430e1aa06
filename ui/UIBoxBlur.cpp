// The blurred backdrop's set-up, capture and blur.
#include "ui/UIBoxBlur.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/Graphics.h"
#include "ui/BackdropCapture.h"
#include "ui/UiEffectShaders.h"

namespace Pelkar::Fx {

// Builds the blurred backdrop on request. The first RenderImage runs the set-up, which turns the
// material's settings and the screen size into a sample size and finds or adds the raw image. Each
// call then captures the cameras, blurs the capture in two passes and hands it to the image
// through m_result. The set-up marks itself done before its checks, so one that stops early is not
// tried again.
void UIBoxBlur::SetUp() {
  _init = true;
  engine::Material* material = _blurMaterial.get();
  if (material == nullptr) {
    engine::Log::Warning("The Blur Material is empty, please set it!", this);
    return;
  }
  const int max_resolution = material->GetInt("_MaxResolution");
  if (max_resolution <= 0) return;
  const float downsample = material->GetFloat("_Downsample");
  const float blur_size = material->GetFloat("_BlurSize");
  // A value that is no number stops the set-up as a size of 0 would.
  if (!std::isfinite(downsample) || !std::isfinite(blur_size)) return;
  // Converting a float too large for an int is undefined, so such values are capped first.
  // Anything below 1 truncates to 0 or less and falls back to 32.
  int divisor = downsample >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(downsample);
  if (divisor <= 0) divisor = 32;
  _blurSize = blur_size;
  // The short side at most _MaxResolution, the aspect kept, then divided; integer steps
  // truncate as they go.
  const int64_t w = engine::Screen::width(), h = engine::Screen::height();
  const int64_t short_side = std::min(w, h);
  if (short_side <= 0) return;
  const int64_t s = std::min<int64_t>(short_side, max_resolution);
  // On a 1920 x 1080 screen with a maximum of 720 and a divisor of 4, s is 720: 720 * 1920 / 1080
  // = 1280, then 320 wide, and 180 high. A large divisor can give 0, which makes RenderImage
  // return without drawing.
  _sampleWidth = static_cast<int>(s * w / short_side / divisor);
  _sampleHeight = static_cast<int>(s * h / short_side / divisor);
  _unblurredRoot = gameObject();
  _blurredImage = GetComponent<engine::RawImage>();
  if (_blurredImage.get() == nullptr) _blurredImage = gameObject()->AddComponent<engine::RawImage>();
}

void UIBoxBlur::RenderImage() {
  if (!_init) SetUp();
  engine::RawImage* image = _blurredImage.get();
  if (_sampleWidth <= 0 || _sampleHeight <= 0 || image == nullptr || _blurSize <= 0) return;
  if (_unblurredCanvas.get() == nullptr) _unblurredCanvas = backdrop::CanvasOf(gameObject());
  engine::RenderTexture* current =
      backdrop::CaptureCameras(_sampleWidth, _sampleHeight, _unblurredCanvas.get(), image);
  for (int i = 0; i < 2; ++i) {
    engine::RenderTexture* next = engine::RenderTexture::GetTemporary(_sampleWidth, _sampleHeight, 0);
    // The taps move outwards with each pass: with a _blurSize of 0.5 the offset is 0.5, then 1.
    const float o = _blurSize * static_cast<float>(i) + 0.5f;
    engine::Graphics::BlitMultiTap(current, next, _blurMaterial.get(), {{-o, -o}, {-o, o}, {o, o}, {o, -o}});
    // The source can go back only after the blit has read it. The result becomes the next pass's
    // source, and the last one is left for Finish.
    engine::RenderTexture::ReleaseTemporary(current);
    current = next;
  }
  backdrop::Finish(current, m_result, "UI Box Blur Texture", image);
}

void UIBoxBlur::OnDestroy() {
  // The component owns this texture, so its render resources are released before the object itself
  // is dropped.
  if (m_result) m_result->Release();
  m_result.reset();
}

void UIBoxBlur::RegisterComponentType() {
  UiEffectShaders::Register();
  engine::ComponentType::Register<UIBoxBlur>("Pelkar.Fx.UIBoxBlur")
      .Field("_blurMaterial", &UIBoxBlur::_blurMaterial)
      .Field("_unblurredRoot", &UIBoxBlur::_unblurredRoot)
      .Field("_unblurredCanvas", &UIBoxBlur::_unblurredCanvas)
      .Field("_sampleWidth", &UIBoxBlur::_sampleWidth)
      .Field("_sampleHeight", &UIBoxBlur::_sampleHeight)
      .Field("_blurSize", &UIBoxBlur::_blurSize)
      .Field("_blurredImage", &UIBoxBlur::_blurredImage)
      .Method("RenderImage", &UIBoxBlur::RenderImage);
}

}  // namespace Pelkar::Fx
