// Integer vectors and boxes: cell positions of grids and tile maps.
//
//   engine::Vector3Int p{3, 4, 7};
//   engine::BoundsInt box{{0, 0, 0}, {27, 27, 1}};
//   box.volume();              // 729 (64-bit)
//   box.Contains({26, 26, 0}); // true
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct Vector2Int {
  int x = 0;
  int y = 0;
  friend bool operator==(Vector2Int, Vector2Int) = default;
};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;
  friend bool operator==(Vector3Int, Vector3Int) = default;
  friend Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
};

// A box of cells: position is the lowest corner, size the extent on each axis.
struct BoundsInt {
  Vector3Int position;
  Vector3Int size;

  Vector3Int min() const { return position; }
  // One past the last cell on each axis, in 64 bits so no corner overflows.
  int64_t xMax() const { return int64_t{position.x} + size.x; }
  int64_t yMax() const { return int64_t{position.y} + size.y; }
  int64_t zMax() const { return int64_t{position.z} + size.z; }
  // Cells inside; 0 when any extent is zero or negative.
  int64_t volume() const {
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return 0;
    return int64_t{size.x} * size.y * size.z;
  }
  bool Contains(Vector3Int p) const {
    return p.x >= position.x && p.x < xMax() && p.y >= position.y && p.y < yMax() &&
           p.z >= position.z && p.z < zMax();
  }
  friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

// Hash of a cell: x and y packed into 64 bits, z mixed in. The standard containers reduce
// it modulo a prime, so packed neighbours spread well without further mixing.
struct Vector3IntHash {
  size_t operator()(Vector3Int p) const {
    const uint64_t packed = (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
    return static_cast<size_t>(packed ^ (uint64_t{static_cast<uint32_t>(p.z)} * 0x9E3779B97F4A7C15ull));
  }
};

}  // namespace engine
