// A box-shaped collider: its size and centre in the object's local space.
//
//   auto* box = go->AddComponent<engine::BoxCollider>();
//   box->set_size({4, 2, 2});
//   box->set_center({0, 0, 3});
//
// engine/physics/Physics.h casts rays against it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class BoxCollider : public Component {
 public:
  BoxCollider();
  ~BoxCollider() override;

  // Every live collider of this kind, in creation order.
  static const std::vector<BoxCollider*>& all();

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
