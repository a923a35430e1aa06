// An axis-aligned 2-D rectangle given by its corner (x, y), width and height.
//
//   engine::Rect r{0, 0, 100, 50};
//   r.xMax();                         // 100
//   r.center();                       // (50, 25)
//   r.Contains(engine::Vector2{100, 10});  // false: the max edges are outside
//   r.Overlaps({90, 40, 20, 20});     // true
#pragma once

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static const Rect zero;

  static constexpr Rect MinMaxRect(float x_min, float y_min, float x_max, float y_max) {
    return {x_min, y_min, x_max - x_min, y_max - y_min};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Min edges inside, max edges outside. A negative width or height contains nothing
  // unless allow_inverse reads the rectangle as spanning its two corners either way.
  constexpr bool Contains(Vector2 p, bool allow_inverse = false) const {
    const Rect r = allow_inverse ? Normalized() : *this;
    return p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax();
  }
  constexpr bool Contains(Vector3 p, bool allow_inverse = false) const {
    return Contains(Vector2{p.x, p.y}, allow_inverse);
  }
  // True when the interiors share some area (touching edges do not overlap).
  constexpr bool Overlaps(const Rect& o, bool allow_inverse = false) const {
    const Rect a = allow_inverse ? Normalized() : *this;
    const Rect b = allow_inverse ? o.Normalized() : o;
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }

  // Exact.
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }

 private:
  // The same corners with a non-negative width and height.
  constexpr Rect Normalized() const {
    return MinMaxRect(Mathf::Min(xMin(), xMax()), Mathf::Min(yMin(), yMax()),
                      Mathf::Max(xMin(), xMax()), Mathf::Max(yMin(), yMax()));
  }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

// Written as (x, y, width, height), for logs and test failures.
std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace engine
