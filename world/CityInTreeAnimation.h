// The city's trees swaying: after a start delay every direct child turns back and forth
// between two yaw angles by a fixed step each frame.
//
//   trees->fromY = -5; trees->toY = 5; trees->duration = 2;   // a swing of 2 s at the frame rate
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class CityInTreeAnimation : public engine::Behaviour {
 public:
  engine::Vector3 cameraRotation{0, 0, 0};
  float fromY = 0;
  float toY = 0;
  float duration = 0;
  float delay = 5;

  bool allowRotate() const { return m_allowRotate; }
  engine::Vector3 deltaRotation() const { return m_deltaRotation; }
  // The yaw tracked for child i (degrees, as turned, never read back from the transform).
  float yawOf(size_t i) const { return i < children.size() ? children[i].yaw : 0; }

  static void RegisterComponentType();

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Entry {
    engine::Handle<engine::Transform> tree;
    bool forward = true;
    float yaw = 0;
  };
  engine::Routine WaitForDelay();

  std::vector<Entry> children;
  engine::Vector3 m_deltaRotation;
  bool m_allowRotate = false;
};
