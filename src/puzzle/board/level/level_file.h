/// How a level record is kept in a file, to be read and edited by hand. A level file is an asset:
///
///     {"$type": "LevelObject", "LevelInfo": {
///       "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
///       "firstStarScore": 800, "secondStarScore": 1600, "thirdStarScore": 2400,
///       "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
///       "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [1, 1, 1, 1]}]},
///       "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
///                  "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 20}]}],
///       "board": ["..ccccc..",
///                 "ccccccccc"],
///       "legend": {"c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}]}}}
///
/// The board is drawn as rows of text, the top row first, one character a cell from the left. "." is a place that is
/// not part of the board; every other character is a key of the legend, which lists what such a cell holds at the
/// start (an empty list for a cell in play that holds nothing). A content's "type" is its layer (`Chip`, `Block`,
/// `Modifier`, `Cover`) and is `Chip` when left out; one that gives no "xsize" or "ysize" covers one cell. In place of
/// the board, "slots" may list the cells one by one as {"Position": [x, y], "Content": [...]}. Without "fieldSize" the
/// board's own size is the level's. The cells are created bottom row first, from the left.
///
/// A parameter is {"name": ..., "Float": ..., "ItemColor": ..., "Text": ..., "Coordinate": [x, y]}, each value but
/// the name left out when it is the default. Every other field has the name it has in `LevelDesign`, and the writer
/// gives a file that reads back equal in every field. A mistake is a `DataError` that names file, line and field.
#pragma once

#include <string>
#include <string_view>

#include "engine/data/field_types.h"
#include "puzzle/board/level/level_design.h"

namespace ember {

template <>
struct FieldType<LevelParameter> {
  static void Read(LevelParameter& value, const Json& json, Reader& reader);
  static Json Write(const LevelParameter& value);
};

template <>
struct FieldType<SlotContent> {
  static void Read(SlotContent& value, const Json& json, Reader& reader);
  static Json Write(const SlotContent& value);
};

template <>
struct FieldType<LevelDesign> {
  static void Read(LevelDesign& value, const Json& json, Reader& reader);
  static Json Write(const LevelDesign& value);
};

namespace level_file {

/// The record of a level file's text; `source` names it in messages.
LevelDesign Parse(std::string_view text, std::string source);
/// The text of a level file that holds `design`.
std::string Dump(const LevelDesign& design);

}  // namespace level_file

}  // namespace ember
