// Grid layout arithmetic.
#include "engine/tilemaps/Grid.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// A cell coordinate from a floored float, saturated to 32 bits.
int FloorToCell(double v) {
  const double f = std::floor(v);
  // Written as a negated comparison so that NaN, which fails every comparison, also ends here.
  // Converting NaN or an out-of-range double to int is undefined behaviour.
  if (!(f > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (f >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(f);
}

// Swapping y and z undoes itself, which is why FromPlane and ToPlane have the same body.
Vector3 FromPlane(Vector3 p, Grid::Orientation o) { return o == Grid::Orientation::XZ ? Vector3{p.x, p.z, p.y} : p; }
Vector3 ToPlane(Vector3 p, Grid::Orientation o) { return o == Grid::Orientation::XZ ? Vector3{p.x, p.z, p.y} : p; }

}  // namespace

Vector3 Grid::CellToLocalInterpolated(Vector3 cell, Orientation orientation) const {
  Vector3 p;
  if (cellLayout == CellLayout::Isometric) {
    // Steps in cell x go right and up, steps in cell y left and up. With cellSize (1, 0.5), cell
    // (2, 1) lands at (0.5, 0.75). The gap is not used in this layout.
    p = {(cell.x - cell.y) * cellSize.x * 0.5f, (cell.x + cell.y) * cellSize.y * 0.5f, cell.z * cellSize.z};
  } else {
    p = {cell.x * (cellSize.x + cellGap.x), cell.y * (cellSize.y + cellGap.y), cell.z * cellSize.z};
  }
  return FromPlane(p, orientation);
}

Vector3Int Grid::LocalToCell(Vector3 local, Orientation orientation) const {
  const Vector3 p = ToPlane(local, orientation);
  // A zero cell size, the default for z, gives coordinate 0 instead of a division by zero.
  const double z = cellSize.z != 0 ? static_cast<double>(p.z) / cellSize.z : 0.0;
  if (cellLayout == CellLayout::Isometric) {
    const double u = cellSize.x != 0 ? p.x / (cellSize.x * 0.5) : 0.0;
    const double v = cellSize.y != 0 ? p.y / (cellSize.y * 0.5) : 0.0;
    // Here u is cell x minus cell y and v is their sum, so half of v + u and of v - u recovers
    // them. With cellSize (1, 0.5), local (0.5, 0.3) gives u 1 and v 1.2, hence 1.1 and 0.1,
    // floored to cell (1, 0).
    return {FloorToCell((u + v) * 0.5), FloorToCell((v - u) * 0.5), FloorToCell(z)};
  }
  const double sx = cellSize.x + cellGap.x, sy = cellSize.y + cellGap.y;
  return {FloorToCell(sx != 0 ? p.x / sx : 0.0), FloorToCell(sy != 0 ? p.y / sy : 0.0), FloorToCell(z)};
}

Vector3 Grid::CellToWorld(Vector3Int cell, Orientation orientation) const {
  const Vector3 local = CellToLocalInterpolated(
      {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z)}, orientation);
  return transform()->TransformPoint(local);
}

Vector3Int Grid::WorldToCell(Vector3 world, Orientation orientation) const {
  return LocalToCell(transform()->InverseTransformPoint(world), orientation);
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell, Orientation orientation) const {
  // Half a cell is added in x and y only; z stays on the cell's own level.
  const Vector3 local = CellToLocalInterpolated(
      {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, static_cast<float>(cell.z)}, orientation);
  return transform()->TransformPoint(local);
}

void Grid::RegisterComponentType() {
  ComponentType::Register<Grid>("Grid")
      .DisallowMultiple()
      .Field("cellSize", &Grid::cellSize)
      .Field("cellGap", &Grid::cellGap)
      .Field("cellLayout", &Grid::cellLayout);
}

}  // namespace engine
