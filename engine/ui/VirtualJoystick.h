// A virtual joystick: a drag that starts in its area gives a direction of length at most 1.
//
//   auto* stick = go->AddComponent<engine::VirtualJoystick>();   // area: its rect on screen
//   stick->onMove().AddListener([](engine::Vector2 dir) { ... });
//   // a press at (100, 100), the finger 50 pixels right: onMoveStart, onMove((0.5, 0)) ...
//
// The direction is the finger's offset from where it went down over radius pixels, cut to
// length 1, sent every frame while the finger is down. With uiCompatibility on (package-wide),
// a touch that starts over a UI raycast target other than the joystick's own leaves it alone.
// An object without a rect takes touches anywhere on the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class VirtualJoystick : public Behaviour {
 public:
  VirtualJoystick() = default;

  float radius() const { return m_radius; }
  void set_radius(float pixels) { m_radius = pixels > 0 ? pixels : 1; }
  bool moving() const { return m_moving; }
  Vector2 direction() const { return m_direction; }

  UIEvent<>& onMoveStart() { return m_on_move_start; }
  UIEvent<Vector2>& onMove() { return m_on_move; }
  UIEvent<>& onMoveEnd() { return m_on_move_end; }

  static bool uiCompatibility() { return s_ui_compatibility; }
  static void set_uiCompatibility(bool value) { s_ui_compatibility = value; }

  static void RegisterComponentType();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool InArea(Vector2 point) const;
  bool OverOtherUi(Vector2 point) const;
  void Raise(UIEvent<>& event, const char* what);

  float m_radius = 100;
  bool m_moving = false;
  Vector2 m_origin;
  Vector2 m_direction;
  UIEvent<> m_on_move_start;
  UIEvent<Vector2> m_on_move;
  UIEvent<> m_on_move_end;

  static inline bool s_ui_compatibility = false;
};

}  // namespace engine
