/*
 * Reads a box's contents from its level text and maps the records to their field names. `Read`
 * parses first, then goes over the colours one by one, so a bad colour costs an item only its
 * colour, while a bad text costs the whole record.
 */
#include "puzzle/features/blockers/box_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/fields.h"
#include "engine/data/json_mapper.h"

namespace ember {
namespace {

bool NamesAColor(ItemColor color) { return std::ranges::count(ItemColorUtils::AllColors(), color) > 0; }

}  // namespace

void ContentsItem::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Count", Count);
  fields("Color", Color);
}

void BoxData::Describe(Fields& fields) {
  fields("Number", Number);
  fields("Contents", Contents);
}

void BoxCollection::Describe(Fields& fields) { fields("Boxes", Boxes); }

BoxData BoxData::Read(std::string_view text, std::string_view where) {
  // A box without text is simply empty, and nothing is logged.
  if (text.empty()) return {};
  BoxData data;
  try {
    data = FromJson<BoxData>(text, fmt::format("the box data of {}", where));
  } catch (const DataError& error) {
    EngineLog::Warning(error.what());
    // Returns a fresh record, never a half-read one.
    return {};
  }
  for (ContentsItem& item : data.Contents) {
    if (NamesAColor(item.Color)) continue;
    EngineLog::Warning(fmt::format("The box at {} gives {} the colour {}, which is none", where, item.Name,
                                   static_cast<int>(item.Color)));
    // Name and count stay as written.
    item.Color = ItemColor::Unknown;
  }
  return data;
}

}  // namespace ember
