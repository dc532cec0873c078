/// Where a picture is solid, told from the opaque rectangles drawn on it: the screen cut into upright rectangles of
/// whole pixels, each wholly solid or wholly not, so that every pixel lies in exactly one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace ember {

/// The whole pixels that an opaque upright rectangle with these bounds surely fills: those whose centres lie inside it,
/// by a margin for the driver's rounding of corners to its grid. Two rectangles that meet at a side therefore fill
/// pixels that meet too, wherever that side lies.
Rect FilledPixels(const Rect& bounds);

/// Cuts a grid of cells, each set or not, into upright rectangles of cells alike: runs of cells alike in a row grow
/// upwards while the rows above repeat them. `corner(column, row)` is where the cell's first corner lies, with
/// `columns` and `rows` allowed for the far side.
void MergeCells(int columns, int rows, std::span<const std::uint8_t> isSet,
                const std::function<Vec2(int column, int row)>& corner, std::vector<Rect>& set,
                std::vector<Rect>& unset);

/// Cuts `screen` into the parts that lie inside one of `filled` or more (`solid`) and the rest, along the sides of
/// `filled`. All have whole pixels for corners.
void CutBySolid(const Rect& screen, std::span<const Rect> filled, std::vector<Rect>& solid, std::vector<Rect>& rest);
/// As `CutBySolid`, leaving out what lies inside one of `holes`, which have whole pixels for corners.
void CutBySolidAround(const Rect& screen, std::span<const Rect> filled, std::span<const Rect> holes,
                      std::vector<Rect>& solid, std::vector<Rect>& rest);

}  // namespace ember
