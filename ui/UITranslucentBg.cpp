// The frozen backdrop's set-up and capture.
#include "ui/UITranslucentBg.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "ui/BackdropCapture.h"

namespace {

// The short side of the capture at most.
constexpr int64_t kMaxShortSide = 720;

}  // namespace

// Fixes the capture size once, from the screen size at the first request. A 2560 x 1440 screen has
// a short side of 1440, so s is 720 and the size 1280 x 720; 1080 x 1920 gives 720 x 1280.
// Multiplying before dividing rounds only once, and 64 bits leave room for the product.
void UITranslucentBg::SetUp() {
  _init = true;
  const int64_t w = engine::Screen::width(), h = engine::Screen::height();
  const int64_t short_side = std::min(w, h);
  if (short_side > 0) {
    const int64_t s = std::min(short_side, kMaxShortSide);
    _sampleWidth = static_cast<int>(s * w / short_side);
    _sampleHeight = static_cast<int>(s * h / short_side);
  }
  _transRoot = gameObject();
  _rawmage = GetComponent<engine::RawImage>();
  if (engine::RawImage* raw = _rawmage.get()) _material = raw->material();
}

void UITranslucentBg::RenderImage() {
  if (!_init) SetUp();
  engine::RawImage* image = _rawmage.get();
  if (_sampleWidth <= 0 || _sampleHeight <= 0 || image == nullptr) return;
  // The canvas is looked up on the first capture and again if the one found has since been
  // destroyed.
  if (_transCanvas.get() == nullptr) _transCanvas = backdrop::CanvasOf(gameObject());
  engine::RenderTexture* current = backdrop::CaptureCameras(_sampleWidth, _sampleHeight, _transCanvas.get(), image);
  backdrop::Finish(current, m_result, "translucren Texture", image);
}

void UITranslucentBg::OnDestroy() {
  // No texture exists if nothing was ever captured. Otherwise its device memory is released before
  // the object goes.
  if (m_result) m_result->Release();
  m_result.reset();
}

void UITranslucentBg::RegisterComponentType() {
  engine::ComponentType::Register<UITranslucentBg>("UITranslucentBg")
      .Field("_sampleWidth", &UITranslucentBg::_sampleWidth)
      .Field("_sampleHeight", &UITranslucentBg::_sampleHeight)
      .Field("_rawmage", &UITranslucentBg::_rawmage)
      .Field("_material", &UITranslucentBg::_material)
      .Field("_transRoot", &UITranslucentBg::_transRoot)
      .Field("_transCanvas", &UITranslucentBg::_transCanvas)
      .Method("RenderImage", &UITranslucentBg::RenderImage);
}
