// A box-shaped collider: its size and centre in the object's local space.
//
//   auto* box = go->AddComponent<engine::BoxCollider>();
//   box->set_size({4, 2, 2});
//   box->set_center({0, 0, 3});
//
// There is no physics; the shape is kept for the components that fit it to sprites.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider : public Component {
 public:
  BoxCollider() = default;

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled) { m_enabled = enabled; }
  bool isTrigger() const { return m_is_trigger; }
  void set_isTrigger(bool value) { m_is_trigger = value; }
  Vector3 size() const { return m_size; }
  void set_size(Vector3 size) { m_size = size; }
  Vector3 center() const { return m_center; }
  void set_center(Vector3 center) { m_center = center; }

  static void RegisterComponentType();

 private:
  bool m_enabled = true;
  bool m_is_trigger = false;
  Vector3 m_size{1, 1, 1};
  Vector3 m_center{0, 0, 0};
};

}  // namespace engine
