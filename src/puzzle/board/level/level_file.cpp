/*
 * Reads level records from strict JSON text and writes them back. `Parse` leads to the
 * `LevelDesign` reader, which fills the record together with a `LevelForm`, turns the drawn board
 * or the slot list into cells and then validates the result; mistakes are thrown as `DataError`.
 * `Dump` goes the other way and draws the cells as rows with a legend when they fit, else lists
 * them. Both directions share conventions that must change together: the top row comes first, a
 * dot is a hole, an unnamed content type means a chip, and a missing size means 1.
 */
#include "puzzle/board/level/level_file.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <fmt/format.h>

#include "engine/data/json_mapper.h"
#include "puzzle/board/item_color.h"

namespace ember {
namespace {

// Marks a position that gets no cell at all, unlike a cell with an empty content list, which needs
// a legend key of its own.
constexpr char kHole = '.';
/// The writer's keys for the distinct contents of cells, in order of use.
constexpr std::string_view kLegendKeys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void ThrowUnknown(std::string_view what, std::string_view key) {
  throw DataError(fmt::format("{} has no field \"{}\"", what, key));
}

/// Reads the members of an object one by one; an unknown one is an error in strict data.
template <class ReadMember>
void ReadMembers(const Json& json, Reader& reader, std::string_view what, ReadMember readMember) {
  for (const Json::Member& member : json.AsObject()) {
    // Keys that start with a dollar sign are skipped before the strict check, so they can stand in
    // any object read through here.
    if (member.key.starts_with('$')) continue;
    reader.Within(member.key, member.value, [&] {
      if (!readMember(member.key, member.value) && reader.IsStrict()) ThrowUnknown(what, member.key);
    });
  }
}

Json ColorName(ItemColor color) { return EnumName(color); }

/// Cells are created bottom row first, from the left.
bool IsBoardOrder(const SlotSettings& a, const SlotSettings& b) {
  // Example: (8, 0) comes before (0, 1), because the height decides first.
  return a.Position.y != b.Position.y ? a.Position.y < b.Position.y : a.Position.x < b.Position.x;
}

/// The file's own form of a record: the fields of the record, and the board that stands for its cells.
struct LevelForm {
  // Most fields are bound straight to the record through this reference, so reading the form fills
  // the record itself. The four members below hold what needs converting first, and the record
  // must outlive the form.
  LevelDesign& design;
  std::vector<std::string> board;
  std::map<std::string, std::vector<SlotContent>> legend;
  // Optional, so that a file without a slot list can be told from one whose list is empty.
  std::optional<std::vector<SlotSettings>> slots;
  std::map<std::string, ItemColor> colorMap;

  // One list serves both reading and writing; the strings are the keys in the file, so renaming
  // one makes existing files fail the strict check.
  void Describe(Fields& fields) {
    fields("Name", design.Name);
    fields("path", design.path);
    fields("type", design.type);
    fields("bonus", design.bonus);
    fields("IsHard", design.IsHard);
    fields("movesCount", design.movesCount);
    fields("firstStarScore", design.firstStarScore);
    fields("secondStarScore", design.secondStarScore);
    fields("thirdStarScore", design.thirdStarScore);
    fields("colorsToGenerate", design.colorsToGenerate);
    fields("colorMap", colorMap);
    fields("LevelProbabilityInfo", design.LevelProbabilityInfo);
    fields("goals", design.goals);
    fields("fieldSize", design.fieldSize);
    fields("deep", design.deep);
    fields("deepHeight", design.deepHeight);
    fields("hasCumulitiveBooster", design.hasCumulitiveBooster);
    fields("CumulitiveBooster", design.CumulitiveBooster);
    fields("CumulitiveAmount", design.CumulitiveAmount);
    fields("MaxStonesOnLevel", design.MaxStonesOnLevel);
    fields("MaxCupcakeOnLevel", design.MaxCupcakeOnLevel);
    fields("extensions", design.extensions);
    fields("parameters", design.parameters);
    fields("board", board);
    fields("legend", legend);
    fields("slots", slots);
  }
};

void ReadColorMap(const std::map<std::string, ItemColor>& named, LevelDesign& design) {
  for (const auto& [key, color] : named) {
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be a number: "3x" parses as 3 but stops before the end, and an empty key
    // gives an error code, so both are refused.
    if (error != std::errc{} || end != key.data() + key.size()) {
      throw DataError(fmt::format("colorMap: \"{}\" is no number", key));
    }
    // Colours are laid over the defaults from the constructor, so a key that the file leaves out
    // keeps `Unknown`.
    design.colorMap[number] = color;
  }
}

void CheckLegendKeys(const std::map<std::string, std::vector<SlotContent>>& legend) {
  for (const auto& [key, contents] : legend) {
    // The size counts bytes, so a character outside ASCII, which takes several bytes in UTF-8, is
    // refused as a key.
    if (key.size() != 1 || key[0] == kHole) {
      throw DataError(fmt::format("legend: \"{}\" is no key: a key is one character other than \"{}\"", key, kHole));
    }
  }
}

/// Adds a cell for each key of the row `text`, whose cells are at the height `y`.
void ReadRow(const std::string& text, int y, int width, const std::map<std::string, std::vector<SlotContent>>& legend,
             std::vector<SlotSettings>& slots) {
  // Must precede the loop, which indexes the text up to `width`; a shorter row would be read past
  // its end.
  if (static_cast<int>(text.size()) != width) {
    throw DataError(fmt::format("the row is {} long, the first {}", text.size(), width));
  }
  for (int column = 0; column < width; ++column) {
    if (text[column] == kHole) continue;
    const auto entry = legend.find(std::string(1, text[column]));
    if (entry == legend.end()) {
      throw DataError(fmt::format("column {}: \"{}\" is not in the legend", column, text[column]));
    }
    SlotSettings& slot = slots.emplace_back(Vec2i{column, y});
    // Each cell gets its own copy of the contents, so cells that share a key can later be changed
    // separately.
    slot.Content = entry->second;
  }
}

/// Turns the rows of text into cells, and names the row and column of a mistake.
void ReadBoard(LevelForm& form, const Json& json, Reader& reader) {
  const Json& rows = json.At("board");
  if (!json.Find("legend")) throw DataError("a board needs a legend");
  CheckLegendKeys(form.legend);
  const int height = static_cast<int>(form.board.size());
  // The first row sets the width that the others must match. A board without rows counts as 0 by
  // 0, which fails the size check unless the file gives its own `fieldSize`.
  const int width = height == 0 ? 0 : static_cast<int>(form.board.front().size());
  std::vector<SlotSettings>& slots = form.design.slots;
  slots.clear();
  reader.Within("board", rows, [&] {
    // Checked before any row is read, so an oversized board is reported as such and not as a
    // mistake in one of its cells.
    if (height > LevelDesign::kMaxSide || width > LevelDesign::kMaxSide) {
      throw DataError(fmt::format("the board is {}×{}, more than {} a side", width, height, LevelDesign::kMaxSide));
    }
    // The first row of the text is the top of the board.
    for (int row = 0; row < height; ++row) {
      reader.Within(std::to_string(row), rows.AsArray()[row],
                    [&] { ReadRow(form.board[row], height - 1 - row, width, form.legend, slots); });
    }
  });
  // The rows were read from the top down, so the cells must be reordered to put the bottom row
  // first.
  std::ranges::stable_sort(slots, IsBoardOrder);
  // An explicit `fieldSize` wins over the size of the drawing.
  if (!json.Find("fieldSize")) form.design.fieldSize = {width, height};
}

void CheckFieldSize(Vec2i size) {
  if (size.x < 1 || size.y < 1 || size.x > LevelDesign::kMaxSide || size.y > LevelDesign::kMaxSide) {
    throw DataError(
        fmt::format("fieldSize [{}, {}] does not fit the board of {} a side", size.x, size.y, LevelDesign::kMaxSide));
  }
}

/// Each cell lies on the board, is listed once, and names each of its contents.
void CheckCells(const std::vector<SlotSettings>& slots) {
  // Positions run from 0 to 8 on both axes; the limit is the largest board, not the `fieldSize` of
  // this record.
  const auto onBoard = [](int value) { return value >= 0 && value < LevelDesign::kMaxSide; };
  std::set<std::pair<int, int>> seen;
  for (const SlotSettings& slot : slots) {
    if (!onBoard(slot.Position.x) || !onBoard(slot.Position.y)) {
      throw DataError(fmt::format("the cell [{}, {}] is off the board", slot.Position.x, slot.Position.y));
    }
    // Inserting reports false in `second` when the position is already in the set, which makes one
    // call both the test and the record.
    if (!seen.insert({slot.Position.x, slot.Position.y}).second) {
      throw DataError(fmt::format("the cell [{}, {}] is listed twice", slot.Position.x, slot.Position.y));
    }
    for (const SlotContent& content : slot.Content) {
      if (content.name.empty()) {
        throw DataError(fmt::format("a content of the cell [{}, {}] has no name", slot.Position.x, slot.Position.y));
      }
    }
  }
}

/// New chips come in real colours, each named once.
void CheckColorsToGenerate(const std::vector<ItemColor>& colorsToGenerate) {
  std::set<ItemColor> colors;
  for (const ItemColor color : colorsToGenerate) {
    // `Unknown`, `Uncolored` and `Universal` fail the first test, and a repeated colour fails the
    // second. An empty list passes.
    if (!ItemColorUtils::IsPhysicalColor(color) || !colors.insert(color).second) {
      throw DataError(fmt::format("colorsToGenerate: {} is no colour of its own", EnumName(color)));
    }
  }
}

/// The goals name their templates, and the moves and star scores make sense.
void CheckGoalsAndScores(const LevelDesign& design) {
  for (const LevelGoalInfo& goal : design.goals) {
    if (!goal.prefab) throw DataError("a goal names no goal template");
  }
  if (design.movesCount < 0) throw DataError("movesCount is below 0");
  // Equal neighbours are accepted: 100, 100, 300 passes, while 100, 90, 300 does not.
  if (design.firstStarScore > design.secondStarScore || design.secondStarScore > design.thirdStarScore) {
    throw DataError("the star scores do not rise");
  }
}

// Throws at the first broken rule, so one reading reports one mistake.
void Validate(const LevelDesign& design) {
  CheckFieldSize(design.fieldSize);
  CheckCells(design.slots);
  // Equal heights pass: a board 9 high accepts a `deepHeight` of 9 or more.
  if (design.deep && design.deepHeight < design.fieldSize.y) {
    throw DataError(fmt::format("deepHeight {} is below the board's height {}", design.deepHeight, design.fieldSize.y));
  }
  CheckColorsToGenerate(design.colorsToGenerate);
  CheckGoalsAndScores(design);
}

/// Whether the cells can be drawn as a board: in board order, within the rows, and with keys enough for their
/// distinct contents.
bool FitsBoard(const LevelDesign& design, Vec2i size) {
  // Reading a board back yields board order, so a list in another order would lose it if drawn;
  // such a list is written as slots.
  if (!std::ranges::is_sorted(design.slots, IsBoardOrder)) return false;
  std::vector<std::vector<SlotContent>> distinct;
  for (std::size_t index = 0; index < design.slots.size(); ++index) {
    const SlotSettings& slot = design.slots[index];
    // Comparing with the previous cell is enough, because in a sorted list equal positions stand
    // side by side.
    if (index > 0 && slot.Position == design.slots[index - 1].Position) return false;
    if (slot.Position.x < 0 || slot.Position.y < 0 || slot.Position.x >= size.x || slot.Position.y >= size.y) {
      return false;
    }
    if (std::ranges::find(distinct, slot.Content) == distinct.end()) distinct.push_back(slot.Content);
  }
  // There are 62 keys: 26 small letters, 26 capitals and 10 digits. A board with 63 distinct
  // contents is written as slots.
  return distinct.size() <= kLegendKeys.size();
}

void WriteBoard(const LevelDesign& design, Json& json) {
  const Vec2i size = design.fieldSize;
  if (!FitsBoard(design, size)) {
    // The plain list keeps cells, order and duplicates as they are, at the cost of a longer file.
    json.Set("slots", WriteValue(design.slots));
    return;
  }
  std::vector<std::string> rows(size.y, std::string(size.x, kHole));
  std::vector<std::vector<SlotContent>> distinct;
  Json legend = Json::Members{};
  for (const SlotSettings& slot : design.slots) {
    auto found = std::ranges::find(distinct, slot.Content);
    if (found == distinct.end()) {
      distinct.push_back(slot.Content);
      // Appending may have moved the vector's storage, so the iterator is taken anew before its
      // index is computed below.
      found = std::prev(distinct.end());
      // The key follows from the position in `distinct`: the first content gets "a", the 27th "A".
      // `FitsBoard` has made sure that the index stays within the keys.
      legend.Set(std::string(1, kLegendKeys[distinct.size() - 1]), WriteValue(slot.Content));
    }
    // Mirrors the row order used by the reader: on a board 9 high, a cell at height 0 goes to row
    // 8.
    rows[size.y - 1 - slot.Position.y][slot.Position.x] = kLegendKeys[found - distinct.begin()];
  }
  json.Set("board", WriteValue(rows));
  json.Set("legend", std::move(legend));
}

/// A content that was made with the usual size lists it first; the file leaves that out.
bool HasUsualSizeFirst(const SlotContent& content) {
  // Compares the whole parameter, so a width of 1 that also carries a text or a colour does not
  // count as usual and is written out.
  const auto isOne = [](const LevelParameter& parameter, std::string_view name) {
    LevelParameter usual{std::string(name)};
    usual.Float = 1;
    return parameter == usual;
  };
  const LevelParameters& parameters = content.parameters;
  // Width must come first and height second, the order in which the reader puts them back.
  if (parameters.size() < 2 || !isOne(parameters[0], SlotContent::kWidthKey) ||
      !isOne(parameters[1], SlotContent::kHeightKey)) {
    return false;
  }
  // With a second width further on, leaving out the first two would change the record: the reader
  // would find that later width and add just a height.
  return std::ranges::none_of(parameters.begin() + 2, parameters.end(), [](const LevelParameter& parameter) {
    return parameter.name == SlotContent::kWidthKey || parameter.name == SlotContent::kHeightKey;
  });
}

}  // namespace

void FieldType<LevelParameter>::Read(LevelParameter& value, const Json& json, Reader& reader) {
  // Built from the name first, so members missing from the file keep the defaults of a new
  // parameter.
  value = LevelParameter(json.At("name").AsString());
  ReadMembers(json, reader, "a parameter", [&](std::string_view key, const Json& member) {
    // Already read above, but it must still be reported as known or strict reading would refuse
    // it.
    if (key == "name") return true;
    if (key == "Float") {
      ReadValue(value.Float, member, reader);
    } else if (key == "ItemColor") {
      ReadValue(value.ItemColor, member, reader);
    } else if (key == "Text") {
      ReadValue(value.Text, member, reader);
    } else if (key == "Coordinate") {
      ReadValue(value.Coordinate, member, reader);
    } else {
      return false;
    }
    return true;
  });
}

Json FieldType<LevelParameter>::Write(const LevelParameter& value) {
  // A default parameter of the same name is the yardstick: what equals it is left out, and the
  // reader restores it from the same constructor.
  const LevelParameter usual(value.name);
  Json json = Json::Members{};
  json.Set("name", value.name);
  if (value.Float != usual.Float) json.Set("Float", value.Float);
  if (value.ItemColor != usual.ItemColor) json.Set("ItemColor", ColorName(value.ItemColor));
  if (value.Text != usual.Text) json.Set("Text", value.Text);
  if (value.Coordinate != usual.Coordinate) json.Set("Coordinate", WriteValue(value.Coordinate));
  return json;
}

void FieldType<SlotContent>::Read(SlotContent& value, const Json& json, Reader& reader) {
  value = SlotContent();
  // The type assumed when the file gives none; the writer omits exactly this one, so the two must
  // stay the same.
  value.type = SlotContent::Type::Chip;
  ReadMembers(json, reader, "a cell's content", [&](std::string_view key, const Json& member) {
    if (key == "name") {
      ReadValue(value.name, member, reader);
    } else if (key == "type") {
      ReadValue(value.type, member, reader);
    } else if (key == "parameters") {
      ReadValue(value.parameters, member, reader);
    } else {
      return false;
    }
    return true;
  });
  // Catches both a missing name and an empty one.
  if (value.name.empty()) throw DataError("a cell's content needs a \"name\"");
  // Board building reads the size of every content, and a size read from nothing would be 0.
  LevelParameters sizes;
  for (const std::string_view key : {SlotContent::kWidthKey, SlotContent::kHeightKey}) {
    // A content that gives just a height of 2 ends up with a width of 1 in front of it; a size
    // that the file states is left alone.
    if (value.HasParameter(key)) continue;
    sizes.emplace_back(std::string(key)).Float = 1;
  }
  // Collected first and inserted together, so that width stays ahead of height, as
  // `HasUsualSizeFirst` expects.
  value.parameters.insert(value.parameters.begin(), sizes.begin(), sizes.end());
}

Json FieldType<SlotContent>::Write(const SlotContent& value) {
  Json json = Json::Members{};
  json.Set("name", value.name);
  if (value.type != SlotContent::Type::Chip) json.Set("type", EnumName(value.type));
  // Skips the two leading size parameters when the reader would add them again.
  const auto first = value.parameters.begin() + (HasUsualSizeFirst(value) ? 2 : 0);
  // When nothing is left after the skip, the key is omitted altogether.
  if (first != value.parameters.end())
    json.Set("parameters", WriteValue(LevelParameters(first, value.parameters.end())));
  return json;
}

void FieldType<LevelDesign>::Read(LevelDesign& value, const Json& json, Reader& reader) {
  // Starts from a fresh record, so nothing from an earlier use of `value` survives in fields that
  // the file leaves out.
  value = LevelDesign();
  LevelForm form{value};
  ReadFields(Fields::Of(form), json, reader);
  // The board is looked up in the JSON because an absent board and one without rows both leave
  // `form.board` empty.
  if (json.Find("board") && form.slots) throw DataError("a level has either a board or slots, not both");
  if (form.slots) value.slots = std::move(*form.slots);
  // Runs after all fields are read, since it needs the legend wherever that stands in the file.
  if (json.Find("board")) ReadBoard(form, json, reader);
  ReadColorMap(form.colorMap, value);
  // Comes last, because it checks the cells and the board size that the steps above produce.
  Validate(value);
}

Json FieldType<LevelDesign>::Write(const LevelDesign& value) {
  // The form binds to a mutable record because the same description also serves reading.
  LevelForm form{const_cast<LevelDesign&>(value)};
  Json json = WriteFields(Fields::Of(form));
  // These four members of the form are empty here, since nothing converted the record into them.
  // They are set to null so that the loop below drops them; the colour map and the cells are then
  // written from the record.
  for (const std::string_view unused : {"board", "legend", "slots", "colorMap"}) json.Set(unused, Json());
  Json written = Json::Members{};
  for (const Json::Member& member : json.AsObject()) {
    if (!member.value.IsNull()) written.Set(member.key, member.value);
  }
  Json colors = Json::Array{};
  for (const ItemColor color : value.colorsToGenerate) colors.Push(ColorName(color));
  written.Set("colorsToGenerate", std::move(colors));
  // The reader starts from the same default map, so leaving out an unchanged one loses nothing.
  if (value.colorMap != LevelDesign().colorMap) {
    Json colorMap = Json::Members{};
    for (const auto& [key, color] : value.colorMap) colorMap.Set(std::to_string(key), ColorName(color));
    written.Set("colorMap", std::move(colorMap));
  }
  WriteBoard(value, written);
  return written;
}

void SlotSettings::Describe(Fields& fields) {
  fields("Position", Position);
  fields("Content", Content);
}

void SlotExtension::Describe(Fields& fields) {
  fields("coord", coord);
  fields("parameters", parameters);
}

void LevelGoalInfo::Describe(Fields& fields) {
  fields("prefab", prefab);
  fields("parameters", _parameters);
}

void LevelExtensionInfo::Describe(Fields& fields) {
  fields("prefab", prefab);
  fields("parameters", levelParameters);
  // Cell settings are stored under "cells", in list order and with any duplicates still present.
  // The index flag is not stored.
  fields("cells", _slotParameters);
}

namespace level_file {

LevelDesign Parse(std::string_view text, std::string source) {
  const Json json = Json::Parse(text, source);
  // Strict reading turns a misspelt key into an error instead of silently keeping a default.
  Reader reader(std::move(source), Strictness::Strict);
  LevelDesign design;
  // Wraps the whole document, so mistakes found outside a single member, such as those from
  // `Validate`, also pass through the reader.
  reader.Within({}, json, [&] { ReadValue(design, json, reader); });
  return design;
}

std::string Dump(const LevelDesign& design) { return WriteValue(design).Dump(2); }

}  // namespace level_file

}  // namespace ember
