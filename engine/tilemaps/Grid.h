// The layout grid of tile maps: cell size, gap and layout (rectangular or isometric), and
// the conversions between cells and world positions through its transform.
//
//   auto* grid = go->AddComponent<engine::Grid>();
//   grid->cellSize = {1, 0.5f, 0};  grid->cellLayout = engine::Grid::CellLayout::Isometric;
//   grid->CellToWorld({1, 0, 0});         // (0.5, 0.25, 0): the cell's bottom corner
//   grid->WorldToCell({0.5f, 0.3f, 0});   // (1, 0, 0), floored
//   grid->GetCellCenterWorld({0, 0, 0});  // (0, 0.25, 0)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumFieldTraits.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine {

class Grid : public Component {
 public:
  enum class CellLayout { Rectangle = 0, Isometric = 1 };
  // Which plane a tile map's cells lie in: XY (y up the screen) or XZ (flat on the ground).
  enum class Orientation { XY = 0, XZ = 1 };

  Vector3 cellSize{1, 1, 0};
  Vector3 cellGap{0, 0, 0};
  CellLayout cellLayout = CellLayout::Rectangle;

  // Cell positions (fractions allowed) to the grid's local space, in the given plane.
  Vector3 CellToLocalInterpolated(Vector3 cell, Orientation orientation = Orientation::XY) const;
  // The inverse, floored to a cell.
  Vector3Int LocalToCell(Vector3 local, Orientation orientation = Orientation::XY) const;

  Vector3 CellToWorld(Vector3Int cell, Orientation orientation = Orientation::XY) const;
  Vector3Int WorldToCell(Vector3 world, Orientation orientation = Orientation::XY) const;
  Vector3 GetCellCenterWorld(Vector3Int cell, Orientation orientation = Orientation::XY) const;

  static void RegisterComponentType();
};

template <>
struct FieldTraits<Grid::CellLayout> : EnumFieldTraits<Grid::CellLayout, 1> {};
template <>
struct FieldTraits<Grid::Orientation> : EnumFieldTraits<Grid::Orientation, 1> {};

}  // namespace engine
