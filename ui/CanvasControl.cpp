// The canvas scale and the full-screen panel size.
#include "ui/CanvasControl.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "services/GlobalData.h"

// Each step in 32-bit float in this order, so the results match the values the layouts were
// made for to the last bit (W / 1280 would round differently).
void CanvasControl::SetCanvasScaler() {
  GlobalData& data = GlobalData::Instance();
  float w = static_cast<float>(engine::Screen::width());
  float h = static_cast<float>(engine::Screen::height());
  // The stored size replaces the real one only when both of its sides are positive; a single valid
  // side is ignored.
  if (data.ScreenWidth > 0 && data.ScreenHeight > 0) {
    w = static_cast<float>(data.ScreenWidth);
    h = static_cast<float>(data.ScreenHeight);
  }
  // Leaves before any division by zero, with the published scale and band unchanged.
  if (w <= 0 || h <= 0) return;
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (scaler != nullptr) scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
  const float aspect = w / h;
  float scale;
  // On a narrow screen the scale works out to the width over 1280. For 2048 x 1536 the aspect is
  // 1.3333, so 1.3333 * 2.1333 / 1.7778 gives 1.6. The 16:9 area is then 1152 pixels high, and
  // half of the remaining 384, divided by 1.6, makes a band of 120 canvas units.
  if (aspect < s_targetMinAspect) {
    scale = aspect * (h / s_baseHeight) / s_targetMinAspect;
    data.blackSide = (h - w / s_targetMinAspect) * 0.5f / scale;
  } else {
    scale = h / s_baseHeight;
  }
  if (scaler != nullptr) scaler->set_scaleFactor(scale);
  // Published even when the object has no scaler, so readers of the global scale do not depend on
  // one.
  data.scaleFactor = scale;
}

void CanvasControl::RegisterComponentType() {
  engine::ComponentType::Register<CanvasControl>("CanvasControl");
}

void RectTransformControl::Start() {
  auto* rect = GetComponent<engine::RectTransform>();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (rect == nullptr || w <= 0 || h <= 0) return;
  const float aspect = w / h;
  const float design_width = s_baseHeight * s_targetMinAspect;
  // Starts from the narrow case: 2048 x 1536 gives 1280 x 960. A wide 2400 x 1080 screen takes the
  // branch below instead and gives 1600 x 720.
  float width = design_width;
  float height = design_width / aspect;
  if (aspect >= s_targetMinAspect) {
    width = aspect * s_baseHeight;
    height = s_baseHeight;
  }
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void RectTransformControl::RegisterComponentType() {
  engine::ComponentType::Register<RectTransformControl>("RectTransformControl");
}
