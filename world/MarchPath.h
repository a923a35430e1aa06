// A march route drawn as a UI strip from start towards destination: it grows by whole units
// each tick and scrolls its texture.
//
//   path->SetPath({0, 0, 0}, {1000, 0, 0}, 100, 0.1f, 0.1f, false);   // 10 units, 2 more a tick
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RawImage.h"

class MarchPath : public engine::Behaviour {
 public:
  static inline const engine::Vector2 PATH_PIVOT{0, 0.5f};

  void SetPath(engine::Vector3 src, engine::Vector3 dst, int32_t unitWidth, float interval, float uvXIncrement,
               bool ignorePhase1);
  // One timer step (called by name from the repeating timer).
  void UpdatePath();

  int32_t curUnitNumber() const { return m_curUnitNumber; }
  int32_t totalUnitNumber() const { return m_totalUnitNumber; }
  int32_t unitIncrement() const { return m_unitIncrement; }

  static void RegisterComponentType();

 private:
  void ApplyUnits();

  int32_t unitWidth = 0;
  int32_t m_curUnitNumber = 0;
  int32_t m_totalUnitNumber = 0;
  float pathDistance = 0;
  float uvXIncrement = 0;
  int32_t m_unitIncrement = 0;
  engine::Handle<engine::RawImage> rawImage;
  engine::Handle<engine::RectTransform> rawRectTransform;
};
