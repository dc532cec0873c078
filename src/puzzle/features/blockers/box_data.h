/// What a box with contents holds, as a level writes it in the cell's "boxdata" text:
///
///     {"Number": 1, "Contents": [{"Name": "SimpleBomb", "Count": 2, "Color": 2}, {"Name": "SimpleChip", "Count": 3}]}
///
/// Colours are `ItemColor` numbers; a content left without one takes a colour of the level when it lands. Missing
/// fields keep their defaults, and a text that is no such record holds nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board/item_color.h"

namespace ember {

class Fields;

struct ContentsItem {
  ContentsItem() = default;
  ContentsItem(std::string name, int count, ItemColor color) : Name(std::move(name)), Count(count), Color(color) {}

  /// The catalogue template that is made.
  std::string Name;
  /// How many; below 1, none.
  int Count = 0;
  ItemColor Color = ItemColor::Unknown;

  bool operator==(const ContentsItem&) const = default;
  void Describe(Fields& fields);
};

struct BoxData {
  /// The box's number among the level's boxes, for the level's author.
  int Number = 0;
  /// In the order the author wrote them; the last is thrown first.
  std::vector<ContentsItem> Contents;

  void Describe(Fields& fields);

  /// The record in `text`; a text that is none is logged as `where`'s, and holds nothing. Colours that name no colour
  /// are logged and left to the level.
  static BoxData Read(std::string_view text, std::string_view where);
};

/// Every box of a level, for its author; play reads each box's own record.
struct BoxCollection {
  std::vector<BoxData> Boxes;

  void Describe(Fields& fields);
};

}  // namespace ember
