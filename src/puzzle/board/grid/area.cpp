/*
 * Answers containment and overlap questions about cell rectangles by comparing their inclusive
 * bounds, and hashes them for use as keys.
 */
#include "puzzle/board/grid/area.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "engine/data/field_types.h"

namespace ember {

bool Area::Contains(Vec2i point) const {
  return Left() <= point.x && point.x <= Right() && Down() <= point.y && point.y <= Up();
}

bool Area::Contains(const Area& subarea) const {
  return Left() <= subarea.Left() && subarea.Right() <= Right() && Down() <= subarea.Down() && subarea.Up() <= Up();
}

bool Area::IsItIntersect(const Area& subarea) const {
  // Columns 0 to 2 and 2 to 4 overlap, since max(0, 2) <= min(2, 4).
  return std::max(Left(), subarea.Left()) <= std::min(Right(), subarea.Right()) &&
         std::max(Down(), subarea.Down()) <= std::min(Up(), subarea.Up());
}

std::string Area::ToString() const {
  return fmt::format("position:({}, {}) size:({}, {})", Position.x, Position.y, Size.x, Size.y);
}

void Area::Describe(Fields& fields) {
  fields("Position", Position);
  fields("Size", Size);
}

std::size_t AreaHash::operator()(const Area& area) const {
  // The factor 31 keeps mirrored vectors such as (1, 2) and (2, 1) apart. Equal areas hash alike,
  // as equality compares these same fields.
  const auto vectorHash = [](Vec2i v) { return std::hash<int>{}(v.x) * 31 + std::hash<int>{}(v.y); };
  return vectorHash(area.Position) + vectorHash(area.Size);
}

}  // namespace ember
