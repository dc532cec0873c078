/*
 * Maps the designer's trial boosters to named fields, from the outer record down through its two
 * lists to single entries.
 */
#include "persistence/boosters/boosters_editor_data.h"

#include "engine/data/field_types.h"

namespace ember {

void BoosterEditorParams::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Amount", Amount);
  fields("IsUnlocked", IsUnlocked);
}

void CumulitiveBoosterEditorParams::Describe(Fields& fields) {
  // The method is not virtual, so without this call the three inherited fields would go unmapped.
  BoosterEditorParams::Describe(fields);
  fields("Color", Color);
}

void BoosterEditorParamsList::Describe(Fields& fields) { fields("Boosters", Boosters); }

void CumulitiveBoosterEditorParamsList::Describe(Fields& fields) { fields("Boosters", Boosters); }

void BoostersEditorData::Describe(Fields& fields) {
  fields("CumulitiveBoostersParams", CumulitiveBoostersParams);
  fields("BoostersParams", BoostersParams);
}

}  // namespace ember
