// The march route strip.
#include "world/MarchPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "world/Saturate.h"

// Lays a strip from src towards dst and lets a repeating timer lengthen it and slide its texture.
// SetPath checks its input, places and turns the strip, works out the unit counts and starts the
// timer; each tick then adds units up to the total and scrolls. Both share the current unit count,
// which sets the texture width as well as the strip's length.
void MarchPath::SetPath(engine::Vector3 src, engine::Vector3 dst, int32_t width, float interval, float uvStep,
                        bool ignorePhase1) {
  // Written as !(interval > 0) so that NaN is refused too. A refused call returns before any field
  // is touched, so a strip already running carries on.
  if (width <= 0 || !(interval > 0)) {
    engine::Log::Error("MarchPath.SetPath on '" + gameObject()->name() + "': unitWidth " + std::to_string(width) +
                           " and interval " + std::to_string(interval) + " must be above 0",
                       this);
    return;
  }
  unitWidth = width;
  uvXIncrement = uvStep;
  rawImage = gameObject()->GetComponent<engine::RawImage>();
  rawRectTransform = dynamic_cast<engine::RectTransform*>(transform());
  if (rawRectTransform) rawRectTransform->set_pivot(PATH_PIVOT);
  transform()->set_localPosition(src);
  const float angle = std::atan2(dst.y - src.y, dst.x - src.x) * 57.29578f;
  transform()->set_localRotation(engine::Quaternion::Euler(0, 0, angle));
  pathDistance = engine::Vector3::Distance(src, dst);
  m_totalUnitNumber = SaturateToInt32(std::nearbyint(static_cast<double>(pathDistance) / unitWidth));
  // Rounding up gives at least 1 whenever there is a unit to draw, so growth can't stall. 10 units
  // at 0.1 s: ceil(1.5) = 2, and the count runs 1, 3, 5, 7, 9, 10.
  m_unitIncrement = SaturateToInt32(std::ceil(static_cast<double>(m_totalUnitNumber) * interval * 1.5));
  m_curUnitNumber = ignorePhase1 ? m_totalUnitNumber : 1;
  ApplyUnits();
  // Drops the timer of an earlier SetPath, which would otherwise tick alongside the new one.
  CancelInvoke();
  InvokeRepeating("UpdatePath", 0, interval);
}

void MarchPath::ApplyUnits() {
  if (rawImage) {
    engine::Rect uv = rawImage->uvRect();
    uv.width = static_cast<float>(m_curUnitNumber);
    rawImage->set_uvRect(uv);
  }
  if (rawRectTransform) {
    // The unit total is rounded, so it can overshoot: 1060 at width 100 makes 11 units, and the
    // 1100 is cut back to 1060.
    const double length = std::min<double>(pathDistance, static_cast<double>(unitWidth) * m_curUnitNumber);
    rawRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(length));
  }
}

void MarchPath::UpdatePath() {
  if (m_curUnitNumber < m_totalUnitNumber) {
    // The sum is taken in 64 bits, so a huge increment can't overflow before the cap.
    m_curUnitNumber = static_cast<int32_t>(
        std::min<int64_t>(m_totalUnitNumber, int64_t{m_curUnitNumber} + m_unitIncrement));
    ApplyUnits();
  }
  if (rawImage) {
    engine::Rect uv = rawImage->uvRect();
    uv.x -= uvXIncrement;
    // Wraps the offset: 0.05 less a step of 0.1 gives -0.05, which becomes 0.95.
    if (uv.x < 0) uv.x += 1;
    uv.width = static_cast<float>(m_curUnitNumber);
    rawImage->set_uvRect(uv);
  }
}

void MarchPath::RegisterComponentType() {
  engine::ComponentType::Register<MarchPath>("MarchPath").Method("UpdatePath", &MarchPath::UpdatePath);
}
