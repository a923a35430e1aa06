// The scroll view's drag, fling, spring and normalised positions.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {

// Moves a content rect inside a viewport by drag, wheel, scrollbars and code. View and content are
// compared as boxes in the viewport's local space, and CalculateOffset gives the correction that
// brings the content back to the edges. Drag and wheel handlers only move the content; LateUpdate
// then applies spring or fling, measures the drag's velocity and calls NotifyIfMoved, which
// updates the bars and listeners. The m_prev values tie these together: they are both the base for
// the velocity and the test for movement.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far past an edge an elastic drag shows an overshoot.
float RubberDelta(float overshoot, float view_size) {
  // The result grows ever more slowly and stays below view_size: an overshoot of 100 in a view of
  // 200 shows as about 43. The sign follows the overshoot.
  return (1 - 1 / (std::fabs(overshoot) * 0.55f / view_size + 1)) * view_size * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, reaching it in about smooth_time.
float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2 / smooth_time;
  const float x = omega * dt;
  // A polynomial approximation of e to the power -x, which keeps the spring stable for large
  // steps.
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // A step that would pass the target lands on it instead, and the velocity becomes 0 because out
  // now equals target. The division needs a dt above 0, which LateUpdate checks.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

// Without a viewport of its own the scroll view's rect serves; the result is null if that
// transform is not a RectTransform.
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = m_viewport.get()) return v;
  return dynamic_cast<RectTransform*>(transform());
}

// Without a camera, screen pixels are taken as world coordinates. With one, the point is where the
// camera's ray meets the rect's plane. On false, out is left untouched.
bool ScrollRect::ScreenPointToLocalPoint(const RectTransform& rt, Vector2 screen, const Camera* cam, Vector2& out) {
  Vector3 world{screen.x, screen.y, rt.position().z};
  if (cam != nullptr) {
    const Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    const Vector3 normal = rt.forward();
    const float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable meeting point.
    if (std::fabs(denom) < 1e-6f) return false;
    const float t = Vector3::Dot(rt.position() - ray.origin, normal) / denom;
    // The plane lies behind the ray's origin.
    if (t < 0) return false;
    world = ray.GetPoint(t);
  }
  const Vector3 local = rt.InverseTransformPoint(world);
  out = {local.x, local.y};
  return true;
}

// Null means that screen pixels are world units, as for an overlay canvas. A world-space canvas
// without a camera falls back to the main one.
const Camera* ScrollRect::PointerCamera() const {
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (canvas == nullptr) return nullptr;
  const Canvas* root = canvas->rootCanvas();
  if (root->renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root->worldCamera() != nullptr) return root->worldCamera();
  return root->renderMode() == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

ScrollRect::Bounds2 ScrollRect::ViewBounds() const {
  const RectTransform* view = viewport();
  if (view == nullptr) return {};
  const Rect r = view->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds2 ScrollRect::ContentBounds() const {
  const RectTransform* content = m_content.get();
  const RectTransform* view = viewport();
  if (content == nullptr || view == nullptr) return {};
  // Starts inside out, so the first corner replaces both limits.
  Bounds2 b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const Vector3& w : content->GetWorldCorners()) {
    const Vector3 p = view->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // A content smaller than the view grows to it around the content's pivot, so it rests
  // against its top or left edge as the pivot says.
  const Bounds2 view_bounds = ViewBounds();
  const Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float missing = At(view_bounds.size(), axis) - At(b.size(), axis);
    if (missing <= 0) continue;
    // For a view 300 high and a content 100 high, 200 is missing: pivot y 1 puts all of it below
    // and leaves the top edge in place.
    At(b.min, axis) -= missing * At(pivot, axis);
    At(b.max, axis) += missing * (1 - At(pivot, axis));
  }
  return b;
}

// Returns what must be added after moving by delta to close a gap at an edge. With a view from 0
// to 200 and a content from -50 to 350, a delta of 80 puts the left edge at 30, so the offset is
// -30. Axes that do not scroll get 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_movement == MovementType::Unrestricted) return offset;
  const Bounds2 view = ViewBounds();
  Bounds2 content = ContentBounds();
  content.min = content.min + delta;
  content.max = content.max + delta;
  if (m_horizontal) {
    if (content.min.x > view.min.x)
      offset.x = view.min.x - content.min.x;
    else if (content.max.x < view.max.x)
      offset.x = view.max.x - content.max.x;
  }
  if (m_vertical) {
    if (content.max.y < view.max.y)
      offset.y = view.max.y - content.max.y;
    else if (content.min.y > view.min.y)
      offset.y = view.min.y - content.min.y;
  }
  return offset;
}

// 0 is where the lower or left edges meet and 1 where the upper or right ones do, so a vertical
// list at its top reads 1. With nothing hidden there is no fraction to compute, and the result is
// just 0 or 1.
float ScrollRect::NormalizedPosition(int axis) const {
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const float hidden = At(content.size(), axis) - At(view.size(), axis);
  if (hidden <= 0) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = m_content.get();
  if (content == nullptr) return;
  const Bounds2 view = ViewBounds();
  const Bounds2 bounds = ContentBounds();
  const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
  // With 3750 hidden and a value of 0.5, the content's lower edge belongs 1875 below the view's.
  // Values outside 0 to 1 are not clamped.
  const float wanted_min = At(view.min, axis) - value * hidden;
  const float shift = wanted_min - At(bounds.min, axis);
  // Tiny shifts are dropped before the velocity is cleared, so rounding noise does not stop a
  // fling.
  if (std::fabs(shift) <= 0.01f) return;
  Vector2 pos = content->anchoredPosition();
  At(pos, axis) += shift;
  content->set_anchoredPosition(pos);
  m_velocity = {};
  NotifyIfMoved();
}

// Each axis notifies by itself, so a move on both can reach the listeners twice.
void ScrollRect::set_normalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// An axis that does not scroll keeps its current coordinate, whatever the caller computed.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = m_content.get();
  if (content == nullptr) return;
  const Vector2 now = content->anchoredPosition();
  if (!m_horizontal) position.x = now.x;
  if (!m_vertical) position.y = now.y;
  if (position != now) content->set_anchoredPosition(position);
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* bar) {
  // The old bar must be released first, or it would go on moving this content.
  if (Scrollbar* old = m_hbar.get()) old->onValueChanged().RemoveListener(m_hbar_listener);
  m_hbar = bar;
  m_hbar_listener = bar == nullptr ? 0 : bar->onValueChanged().AddListener([this](float v) {
    if (!m_updating_bars) SetNormalizedPosition(v, 0);
  });
}

void ScrollRect::set_verticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = m_vbar.get()) old->onValueChanged().RemoveListener(m_vbar_listener);
  m_vbar = bar;
  m_vbar_listener = bar == nullptr ? 0 : bar->onValueChanged().AddListener([this](float v) {
    if (!m_updating_bars) SetNormalizedPosition(v, 1);
  });
}

void ScrollRect::UpdateScrollbars() {
  // Setting a bar's value can call back into the listeners above; without the flag that would
  // reposition the content and clear its velocity in mid-fling.
  m_updating_bars = true;
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  if (Scrollbar* bar = m_hbar.get()) {
    // A view of 250 over a content of 4000 gives a handle of 0.0625.
    bar->set_size(content.size().x > 0 ? view.size().x / content.size().x : 1);
    bar->set_value(horizontalNormalizedPosition());
  }
  if (Scrollbar* bar = m_vbar.get()) {
    bar->set_size(content.size().y > 0 ? view.size().y / content.size().y : 1);
    bar->set_value(verticalNormalizedPosition());
  }
  m_updating_bars = false;
}

void ScrollRect::NotifyIfMoved() {
  const Bounds2 view = ViewBounds();
  const Bounds2 content = ContentBounds();
  const Vector2 pos = m_content ? m_content->anchoredPosition() : Vector2{};
  const bool moved = !m_have_prev || pos != m_prev_position || content.min != m_prev_content.min ||
                     content.max != m_prev_content.max || view.min != m_prev_view.min ||
                     view.max != m_prev_view.max;
  // Stored before the listeners run, so a listener that moves the content again is compared with
  // the new state and the nested calls end once nothing changes.
  m_prev_position = pos;
  m_prev_content = content;
  m_prev_view = view;
  if (!moved || !m_have_prev) {
    m_have_prev = true;
    if (!moved) return;
  }
  UpdateScrollbars();
  // A listener's exception is logged here, so it does not break off the frame's update or the
  // caller that moved the content.
  try {
    m_on_value_changed.Invoke(normalizedPosition());
  } catch (const std::exception& e) {
    Log::Error("ScrollRect '" + gameObject()->name() + "' listener failed: " + e.what(), this);
  }
}

void ScrollRect::OnEnable() {
  // Forgetting the previous state makes the next check count as a move, which brings bars and
  // listeners up to date on enabling.
  m_have_prev = false;
  if (m_content) NotifyIfMoved();
}

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = {};
}

// Pressing on a gliding content stops it, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || m_content.get() == nullptr) return;
  // Measured in the viewport's space, which stays put while the content moves under the pointer.
  if (!ScreenPointToLocalPoint(*viewport(), e.position, PointerCamera(), m_pointer_start)) return;
  m_content_start = m_content->anchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_dragging || !isActiveAndEnabled() || m_content.get() == nullptr) return;
  Vector2 local;
  if (!ScreenPointToLocalPoint(*viewport(), e.position, PointerCamera(), local)) return;
  // Computed from the drag's start rather than step by step, so errors do not add up and the
  // content returns under the pointer after an overshoot.
  Vector2 position = m_content_start + (local - m_pointer_start);
  const Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
  // This places the content at the edge; the elastic case then lets part of the overshoot back in.
  // An offset of -100 in a view of 200 ends about 43 past the edge.
  position = position + offset;
  if (m_movement == MovementType::Elastic) {
    const Vector2 view = ViewBounds().size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.y);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept, and LateUpdate turns it into the fling.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || m_content.get() == nullptr) return;
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;  // the wheel's up moves the content down
  // A view that scrolls along one axis also follows a wheel or touchpad moving mainly along the
  // other.
  if (m_vertical && !m_horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (m_horizontal && !m_vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  Vector2 position = m_content->anchoredPosition() + delta * m_sensitivity;
  // Only clamped views are corrected here; an elastic one may overshoot and is sprung back by
  // LateUpdate.
  if (m_movement == MovementType::Clamped) position = position + CalculateOffset(position - m_content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.get();
  if (content == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset({});
  // A dt of 0 would divide by zero in the spring, and a drag in progress has sole control of the
  // position.
  if (!m_dragging && dt > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(m_velocity, axis);
      if (m_movement == MovementType::Elastic && At(offset, axis) != 0) {
        const float target = At(position, axis) + At(offset, axis);
        // The target is the edge itself, and v carries the fling's speed into the spring and on to
        // the next frame.
        At(position, axis) = SmoothDamp(At(position, axis), target, v, m_elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (m_inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: a rate of
        // 0.25 leaves half after 0.5 seconds.
        v *= std::pow(m_deceleration, dt);
        // Below one unit per second the glide ends; the decay alone would never reach zero.
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (m_movement == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (m_dragging && m_inertia && dt > 0) {
    // Must come before NotifyIfMoved, which overwrites m_prev_position with the current position.
    const Vector2 fresh = (content->anchoredPosition() - m_prev_position) / dt;
    // At 30 frames per second a third of the new speed is blended in, so one jerky frame does not
    // decide the fling, and holding still before release lets the speed fade.
    const float t = std::min(1.0f, dt * 10);
    m_velocity = m_velocity + (fresh - m_velocity) * t;
  }
  // Runs even without drag or fling, so moves and size changes made by other code are noticed as
  // well.
  NotifyIfMoved();
}

// The scrollbars are properties rather than fields because their setters must also subscribe to
// the bars.
void ScrollRect::RegisterComponentType() {
  ComponentType::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::m_content)
      .Field("viewport", &ScrollRect::m_viewport)
      .Field("horizontal", &ScrollRect::m_horizontal)
      .Field("vertical", &ScrollRect::m_vertical)
      .Field("movementType", &ScrollRect::m_movement)
      .Field("elasticity", &ScrollRect::m_elasticity)
      .Field("inertia", &ScrollRect::m_inertia)
      .Field("decelerationRate", &ScrollRect::m_deceleration)
      .Field("scrollSensitivity", &ScrollRect::m_sensitivity)
      .Property<Handle<Scrollbar>>(
          "horizontalScrollbar", [](const Component& c) { return static_cast<const ScrollRect&>(c).m_hbar; },
          [](Component& c, Handle<Scrollbar> b) { static_cast<ScrollRect&>(c).set_horizontalScrollbar(b.get()); })
      .Property<Handle<Scrollbar>>(
          "verticalScrollbar", [](const Component& c) { return static_cast<const ScrollRect&>(c).m_vbar; },
          [](Component& c, Handle<Scrollbar> b) { static_cast<ScrollRect&>(c).set_verticalScrollbar(b.get()); })
      .Property<std::vector<PersistentCall>>(
          "onValueChanged",
          [](const Component& c) { return static_cast<const ScrollRect&>(c).m_on_value_changed.persistentCalls(); },
          [](Component& c, std::vector<PersistentCall> calls) {
            static_cast<ScrollRect&>(c).m_on_value_changed.SetPersistentCalls(std::move(calls));
          })
      .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
