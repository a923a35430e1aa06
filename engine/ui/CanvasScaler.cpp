// The canvas scaler's factor rules and their application to the canvas.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The floor for each reference component, so the two ratios below stay finite.
constexpr float kMinReference = 0.00001f;
}  // namespace

void CanvasScaler::set_matchWidthOrHeight(float match) {
  m_match = Mathf::Clamp01(match);
  Apply();
}

float CanvasScaler::ComputeScaleFactor(int screen_width, int screen_height) const {
  switch (m_mode) {
    case ScaleMode::ConstantPixelSize:
      return m_scale_factor;
    case ScaleMode::ConstantPhysicalSize:
      // A sprite DPI of zero or less gives 1 instead of a division. The defaults give 96 / 96 = 1.
      return m_sprite_dpi > 0 ? m_fallback_dpi / m_sprite_dpi : 1.0f;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  const float ref_w = std::max(m_reference_resolution.x, kMinReference);
  const float ref_h = std::max(m_reference_resolution.y, kMinReference);
  const float by_width = static_cast<float>(screen_width) / ref_w;
  const float by_height = static_cast<float>(screen_height) / ref_h;
  switch (m_match_mode) {
    case ScreenMatchMode::Expand:
      return std::min(by_width, by_height);
    case ScreenMatchMode::Shrink:
      return std::max(by_width, by_height);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space makes a 2x-wide, 0.5x-high screen come out at 1 for match 0.5.
  const float log_w = std::log2(by_width);
  const float log_h = std::log2(by_height);
  // For 2560 x 360 against 1280 x 720 the ratios are 2 and 0.5, their logs 1 and -1. With match
  // 0.5 that is 1 + (-2) * 0.5 = 0, and 2^0 = 1; averaging the plain ratios would give 1.25.
  return std::exp2(log_w + (log_h - log_w) * m_match);
}

void CanvasScaler::OnEnable() { Apply(); }

// Asks for the screen size again on each update, which is how a resolution change reaches the
// canvas without any notification.
void CanvasScaler::Update() { Apply(); }

void CanvasScaler::OnDisable() {
  // Puts the canvas back to its unscaled state, but leaves it alone when the scaler is being
  // destroyed.
  if (Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && !destroying()) {
    canvas->set_scaleFactor(1.0f);
    canvas->set_referencePixelsPerUnit(100.0f);
  }
}

void CanvasScaler::Apply() {
  // The setters call this too, so on a disabled scaler they only store their value, and OnEnable
  // applies it later.
  if (!isActiveAndEnabled()) return;
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->isRootCanvas() || canvas->renderMode() == RenderMode::WorldSpace)
    return;
  const float factor = ComputeScaleFactor(Screen::width(), Screen::height());
  // Exact comparison is enough here: unchanged settings and screen compute the same float again,
  // so an idle frame does not set the factor.
  if (canvas->scaleFactor() != factor) canvas->set_scaleFactor(factor);
  canvas->set_referencePixelsPerUnit(m_reference_pixels_per_unit);
}

void CanvasScaler::RegisterComponentType() {
  // Values written through these entries do not call Apply; they reach the canvas at OnEnable or
  // the next Update.
  ComponentType::Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::m_mode)
      .Field("scaleFactor", &CanvasScaler::m_scale_factor)
      .Field("referenceResolution", &CanvasScaler::m_reference_resolution)
      .Field("screenMatchMode", &CanvasScaler::m_match_mode)
      .Property<float>(
          "matchWidthOrHeight",
          [](const Component& c) { return static_cast<const CanvasScaler&>(c).m_match; },
          [](Component& c, float v) { static_cast<CanvasScaler&>(c).m_match = Mathf::Clamp01(v); })
      .Field("referencePixelsPerUnit", &CanvasScaler::m_reference_pixels_per_unit)
      .Field("fallbackScreenDPI", &CanvasScaler::m_fallback_dpi)
      .Field("defaultSpriteDPI", &CanvasScaler::m_sprite_dpi);
}

}  // namespace engine
