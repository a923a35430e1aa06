// The common shape of the tween kinds: a start and an end value, a property they read and
// write, and the interpolation between the two ("clamped" keeps the factor in 0..1, "open"
// lets a curve that leaves 0..1 overshoot).
//
//   class TweenAmount : public TweenKind<float, Lerp::Clamped> {
//     float value() override;                 // the property, no easing
//     void set_value(float v) override;
//   };
#pragma once

#include <algorithm>

#include "ui/Tweener.h"

namespace Pelkar::UI {

enum class Lerp { Clamped, Open };

template <class V>
V LerpOpen(V from, V to, float t) {
  return from * (1 - t) + to * t;
}
template <class V>
V LerpClamped(V from, V to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

template <class V, Lerp kLerp>
class TweenKind : public Tweener {
 public:
  V from{};
  V to{};

  virtual V value() = 0;
  virtual void set_value(V v) = 0;

  void SetCurrentValueToStart() override { set_value(from); }

 protected:
  TweenKind(V from_value, V to_value) : from(from_value), to(to_value) {}

  V Interpolate(float t) const { return kLerp == Lerp::Open ? LerpOpen(from, to, t) : LerpClamped(from, to, t); }
  void OnUpdate(float factor, bool) override { set_value(Interpolate(factor)); }
};

}  // namespace Pelkar::UI

#include "engine/core/ComponentType.h"

namespace Pelkar::UI {

// The scene-data entry of a kind: its name, the base's fields, then `from` and `to`.
template <class K>
engine::ComponentType& RegisterKind(std::string name) {
  return engine::ComponentType::Register<K>(std::move(name))
      .template Base<Tweener>()
      .Field("from", &K::from)
      .Field("to", &K::to);
}

}  // namespace Pelkar::UI
