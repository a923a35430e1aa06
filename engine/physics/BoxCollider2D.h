// A flat box-shaped collider: its size and offset in the object's local plane.
//
//   auto* box = go->AddComponent<engine::BoxCollider2D>();
//   box->set_size({4, 2});
//   box->set_offset({0, 1});
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class BoxCollider2D : public Component {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  // Every live collider of this kind, in creation order.
  static const std::vector<BoxCollider2D*>& all();

  bool enabled() const { return m_enabled; }
  void set_enabled(bool enabled) { m_enabled = enabled; }
  bool isTrigger() const { return m_is_trigger; }
  void set_isTrigger(bool value) { m_is_trigger = value; }
  Vector2 size() const { return m_size; }
  void set_size(Vector2 size) { m_size = size; }
  Vector2 offset() const { return m_offset; }
  void set_offset(Vector2 offset) { m_offset = offset; }

  static void RegisterComponentType();

 private:
  bool m_enabled = true;
  bool m_is_trigger = false;
  Vector2 m_size{1, 1};
  Vector2 m_offset{0, 0};
};

}  // namespace engine
