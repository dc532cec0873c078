/// A rectangle of cells: a level's board, or the part of a deep level that is in play. All bounds are cells and
/// inclusive, so areas that share an edge intersect.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/math.h"

namespace ember {

class Fields;

class Area final {
 public:
  /// At (0, 0), one cell.
  Area() = default;
  explicit Area(Vec2i position) : Position(position) {}
  Area(Vec2i position, Vec2i size) : Position(position), Size(size) {}

  /// The lower-left cell.
  Vec2i Position{0, 0};
  /// Width and height in cells.
  Vec2i Size{1, 1};

  int Left() const { return Position.x; }
  int Down() const { return Position.y; }
  int Right() const { return Position.x + Size.x - 1; }
  int Up() const { return Position.y + Size.y - 1; }
  int Width() const { return Size.x; }
  int Height() const { return Size.y; }

  bool Contains(Vec2i point) const;
  bool Contains(const Area& subarea) const;
  bool IsItIntersect(const Area& subarea) const;

  /// "position:(x, y) size:(w, h)".
  std::string ToString() const;
  Area GetClone() const { return *this; }

  friend bool operator==(const Area&, const Area&) = default;

  void Describe(Fields& fields);
};

struct AreaHash {
  std::size_t operator()(const Area& area) const;
};

}  // namespace ember
