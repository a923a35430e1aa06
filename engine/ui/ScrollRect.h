// A scroll view: drags move its content inside its viewport, with inertia and elastic edges.
//
//   auto* scroll = view->AddComponent<engine::ScrollRect>();
//   scroll->set_content(content_rt);           // a child of the viewport (own rect by default)
//   scroll->set_horizontal(false);
//   scroll->onValueChanged().AddListener([](engine::Vector2 pos) { ... });
//   scroll->set_verticalNormalizedPosition(1);  // the top of the content shows
//
// A drag moves the content by the pointer's travel in the viewport (past the edges by less and
// less with Elastic, never with Clamped). After the updates each frame, by unscaled time, a
// released content flies on with its velocity (multiplied by decelerationRate every second),
// an Elastic one springs back into the view in about elasticity seconds, and the scroll bars
// and onValueChanged (with normalizedPosition) follow whenever the content moved.
// Normalised positions: 0 shows the content's left or bottom edge, 1 its right or top edge.
#pragma once

#include "engine/core/EnumFieldTraits.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Camera;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;

  RectTransform* content() const { return m_content.get(); }
  void set_content(RectTransform* rt) { m_content = rt; }
  // The own rect when none is set.
  RectTransform* viewport() const;
  void set_viewport(RectTransform* rt) { m_viewport = rt; }
  bool horizontal() const { return m_horizontal; }
  void set_horizontal(bool v) { m_horizontal = v; }
  bool vertical() const { return m_vertical; }
  void set_vertical(bool v) { m_vertical = v; }
  MovementType movementType() const { return m_movement; }
  void set_movementType(MovementType m) { m_movement = m; }
  float elasticity() const { return m_elasticity; }
  void set_elasticity(float v) { m_elasticity = v; }
  bool inertia() const { return m_inertia; }
  void set_inertia(bool v) { m_inertia = v; }
  float decelerationRate() const { return m_deceleration; }
  void set_decelerationRate(float v) { m_deceleration = v; }
  float scrollSensitivity() const { return m_sensitivity; }
  void set_scrollSensitivity(float v) { m_sensitivity = v; }
  Vector2 velocity() const { return m_velocity; }
  void set_velocity(Vector2 v) { m_velocity = v; }
  Scrollbar* horizontalScrollbar() const { return m_hbar.get(); }
  void set_horizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return m_vbar.get(); }
  void set_verticalScrollbar(Scrollbar* bar);
  ScrollRectEvent& onValueChanged() { return m_on_value_changed; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

  void StopMovement() { m_velocity = {}; }
  bool dragging() const { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  // Where a screen point falls in rt's local space, through cam (none: the screen is the
  // world); false when the point's ray misses rt's plane.
  static bool ScreenPointToLocalPoint(const RectTransform& rt, Vector2 screen, const Camera* cam, Vector2& out);

  static void RegisterComponentType();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The bars' listeners point at this view: they go with it.
  void OnDestroy() override {
    set_horizontalScrollbar(nullptr);
    set_verticalScrollbar(nullptr);
  }
  void LateUpdate() override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Bounds2 ViewBounds() const;
  Bounds2 ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  const Camera* PointerCamera() const;
  // Bars and value-changed when the content or its bounds moved since the last look.
  void NotifyIfMoved();
  void UpdateScrollbars();

  Handle<RectTransform> m_content;
  Handle<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movement = MovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_deceleration = 0.135f;
  float m_sensitivity = 1.0f;
  Handle<Scrollbar> m_hbar;
  Handle<Scrollbar> m_vbar;
  int m_hbar_listener = 0;
  int m_vbar_listener = 0;
  ScrollRectEvent m_on_value_changed;

  Vector2 m_velocity;
  bool m_dragging = false;
  Vector2 m_pointer_start;
  Vector2 m_content_start;
  Vector2 m_prev_position;
  Bounds2 m_prev_content{};
  Bounds2 m_prev_view{};
  bool m_have_prev = false;
  bool m_updating_bars = false;
};

template <>
struct FieldTraits<ScrollRect::MovementType> : EnumFieldTraits<ScrollRect::MovementType, 2> {};

}  // namespace engine
