// A group of weighted targets that a virtual camera can follow as one point.
//
//   auto* group = go->AddComponent<engine::TargetGroup>();
//   group->m_Targets = {{a->transform(), 1, 1}, {b->transform(), 3, 1}};
//   group->Position(p);     // (a + 3 b) / 4 while both live
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class TargetGroup : public Behaviour {
 public:
  struct Target {
    Handle<Transform> target;  // weak
    float weight = 1;
    float radius = 1;
  };
  std::vector<Target> m_Targets;

  // The weighted mean of the live targets of positive weight; false when there is none.
  bool Position(Vector3& out) const;

  static void RegisterComponentType();
};

}  // namespace engine
