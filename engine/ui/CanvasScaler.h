// Sets its canvas's scale factor from the screen size: a constant factor, or one that fits a
// reference resolution (the 1280 x 720 design) to the screen.
//
//   auto* scaler = canvas_object->AddComponent<engine::CanvasScaler>();
//   scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler->set_screenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
//   scaler->ComputeScaleFactor(2048, 1536);   // 1.6: a 4:3 screen fits by width
//   scaler->ComputeScaleFactor(1920, 1080);   // 1.5
//
// The rule for ScaleWithScreenSize, with the screen W x H and the reference RW x RH:
//   MatchWidthOrHeight: 2 ^ lerp(log2(W / RW), log2(H / RH), matchWidthOrHeight), so match 0
//                       follows the width, 1 the height, and values between blend the two;
//   Expand:             min(W / RW, H / RH): the whole reference area stays on the screen;
//   Shrink:             max(W / RW, H / RH): the reference area covers the screen.
// ConstantPixelSize uses scaleFactor as it is; ConstantPhysicalSize uses
// fallbackScreenDPI / defaultSpriteDPI, having no real screen density to read.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/core/EnumFieldTraits.h"

namespace engine {

class Canvas;

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  ScaleMode uiScaleMode() const { return m_mode; }
  void set_uiScaleMode(ScaleMode mode) { m_mode = mode; Apply(); }
  float scaleFactor() const { return m_scale_factor; }
  void set_scaleFactor(float factor) { m_scale_factor = factor; Apply(); }
  // Components below 0.00001 count as 0.00001, so a broken reference never divides by zero.
  Vector2 referenceResolution() const { return m_reference_resolution; }
  void set_referenceResolution(Vector2 resolution) { m_reference_resolution = resolution; Apply(); }
  ScreenMatchMode screenMatchMode() const { return m_match_mode; }
  void set_screenMatchMode(ScreenMatchMode mode) { m_match_mode = mode; Apply(); }
  // Clamped to 0..1.
  float matchWidthOrHeight() const { return m_match; }
  void set_matchWidthOrHeight(float match);
  float referencePixelsPerUnit() const { return m_reference_pixels_per_unit; }
  void set_referencePixelsPerUnit(float ppu) { m_reference_pixels_per_unit = ppu; Apply(); }
  float fallbackScreenDPI() const { return m_fallback_dpi; }
  void set_fallbackScreenDPI(float dpi) { m_fallback_dpi = dpi; Apply(); }
  float defaultSpriteDPI() const { return m_sprite_dpi; }
  void set_defaultSpriteDPI(float dpi) { m_sprite_dpi = dpi; Apply(); }

  // The factor these settings give a screen of that many pixels.
  float ComputeScaleFactor(int screen_width, int screen_height) const;

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Gives the canvas on this object the factor for the current screen, when both are
  // enabled and the canvas is a root in a screen-space mode.
  void Apply();

  ScaleMode m_mode = ScaleMode::ConstantPixelSize;
  float m_scale_factor = 1.0f;
  Vector2 m_reference_resolution{kReferenceWidth, kReferenceHeight};
  ScreenMatchMode m_match_mode = ScreenMatchMode::MatchWidthOrHeight;
  float m_match = 0.0f;
  float m_reference_pixels_per_unit = 100.0f;
  float m_fallback_dpi = 96.0f;
  float m_sprite_dpi = 96.0f;
};

template <>
struct FieldTraits<CanvasScaler::ScaleMode> : EnumFieldTraits<CanvasScaler::ScaleMode, 2> {};
template <>
struct FieldTraits<CanvasScaler::ScreenMatchMode> : EnumFieldTraits<CanvasScaler::ScreenMatchMode, 2> {};

}  // namespace engine
