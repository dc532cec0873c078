/// The treasures of a level: pictures of one or more cells, each hidden under blockers until every cell of it is
/// uncovered. A level lists them as the JSON text of its treasure extension's "Treasure" setting:
///
///     {"Treasures": [{"Position": [2, 3], "Size": [2, 2]}, {"Position": [6, 1], "Size": [1, 2]}]}
///
/// A treasure covers the cells from its lower-left `Position` up and to the right by its `Size`. Treasures never share
/// a cell, though they may touch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class Fields;

struct TreasureItem {
  /// The lower-left cell.
  Vec2i Position{0, 0};
  /// Width and height in cells.
  Vec2i Size{1, 1};

  /// Its cells, column by column from the left, each column from the bottom up.
  std::vector<Vec2i> Cells() const;
  bool Overlaps(const TreasureItem& other) const;

  friend bool operator==(const TreasureItem&, const TreasureItem&) = default;
  void Describe(Fields& fields);
};

struct TreasureDescription {
  std::vector<TreasureItem> Treasures;

  /// Appends a treasure unless it is less than a cell wide or high, or shares a cell with one already listed.
  bool Add(Vec2i position, Vec2i size);

  /// The treasures of a record's text. What cannot be read gives none, and a treasure that is empty, overlaps an
  /// earlier one or reaches off the board is left out; each is logged with `source`.
  static TreasureDescription Read(std::string_view text, const std::string& source);

  void Describe(Fields& fields);
};

}  // namespace ember
