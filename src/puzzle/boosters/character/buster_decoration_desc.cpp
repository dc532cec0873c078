/*
 * Ties each part of a character booster's look to a text key; a member can be renamed freely as
 * long as its quoted key stays the same.
 */
#include "puzzle/boosters/character/buster_decoration_desc.h"

#include "engine/data/fields.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void BusterDecorationDesc::Describe(Fields& fields) {
  fields("LeftDecoration", LeftDecoration);
  fields("RightDecoration", RightDecoration);
  fields("Character", Character);
  fields("Icon", Icon);
  fields("PanelColor", PanelColor);
  fields("BigIcon", BigIcon);
  fields("BonusPrefab", BonusPrefab);
  fields("BonusIcon", BonusIcon);
  fields("StartEffect", StartEffect);
  fields("NeedFlipY", NeedFlipY);
}

}  // namespace ember
