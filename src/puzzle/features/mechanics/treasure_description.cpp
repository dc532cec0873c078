/*
 * Turns a level's treasure text into a list of rectangles that lie on the grid and share no cell.
 * `Read` parses the text and passes each entry through the bounds check and then through `Add`,
 * which guards size and overlap. One bad entry costs only itself, while unreadable text costs the
 * whole list.
 */
#include "puzzle/features/mechanics/treasure_description.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/json_mapper.h"
#include "puzzle/board/level/level_design.h"

namespace ember {
namespace {

bool IsOnTheBoard(const TreasureItem& item) {
  // The last cell is inclusive: position (6, 1) with size (1, 2) ends at (6, 2). A size of zero
  // can pass here and is refused by `Add`.
  const Vec2i last = item.Position + item.Size - Vec2i(1, 1);
  return item.Position.x >= 0 && item.Position.y >= 0 && last.x < LevelDesign::kMaxSide &&
         last.y < LevelDesign::kMaxSide;
}

}  // namespace

std::vector<Vec2i> TreasureItem::Cells() const {
  std::vector<Vec2i> cells;
  for (int i = 0; i < Size.x; ++i) {
    for (int j = 0; j < Size.y; ++j) cells.push_back(Position + Vec2i(i, j));
  }
  return cells;
}

bool TreasureItem::Overlaps(const TreasureItem& other) const {
  const Vec2i end = Position + Size;
  const Vec2i otherEnd = other.Position + other.Size;
  // The ends are exclusive, so touching is no overlap: a 2x2 at (2, 3) ends at x 4, and one
  // starting at x 4 fails `4 < 4`.
  return Position.x < otherEnd.x && other.Position.x < end.x && Position.y < otherEnd.y && other.Position.y < end.y;
}

void TreasureItem::Describe(Fields& fields) {
  fields("Position", Position);
  fields("Size", Size);
}

bool TreasureDescription::Add(Vec2i position, Vec2i size) {
  if (size.x < 1 || size.y < 1) return false;
  const TreasureItem item{position, size};
  for (const TreasureItem& listed : Treasures) {
    if (listed.Overlaps(item)) return false;
  }
  Treasures.push_back(item);
  return true;
}

TreasureDescription TreasureDescription::Read(std::string_view text, const std::string& source) {
  TreasureDescription read;
  try {
    read = FromJson<TreasureDescription>(text, source);
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The treasures of {} cannot be read, so it has none: {}", source, error.what()));
    return {};
  }
  TreasureDescription kept;
  for (const TreasureItem& item : read.Treasures) {
    // Each entry is tested only against those already kept, so the earlier of two overlapping ones
    // wins and a rejected one blocks nobody.
    if (IsOnTheBoard(item) && kept.Add(item.Position, item.Size)) continue;
    EngineLog::Warning(
        fmt::format("{} leaves out the treasure at ({}, {}) of size {}x{}: it is empty, overlaps another "
                    "or reaches off the board",
                    source, item.Position.x, item.Position.y, item.Size.x, item.Size.y));
  }
  return kept;
}

void TreasureDescription::Describe(Fields& fields) { fields("Treasures", Treasures); }

}  // namespace ember
