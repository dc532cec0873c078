/*
 * Passes a goal's colour on to the sprite parts of its counter.
 */
#include "puzzle/features/goals/target_counter_color.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/ui/colors/set_sprite_color.h"

namespace ember {

void TargetCounterColor::Describe(Fields& fields) {
  TargetCounter::Describe(fields);
  fields("_setSpriteColors", _setSpriteColors);
}

void TargetCounterColor::OnBuilt() {
  TargetCounter::OnBuilt();
  // Parts listed in the data are kept as they are; only an empty list is filled with those found
  // under the node.
  if (!_setSpriteColors.empty()) return;
  for (SetSpriteColor* part : GetNode().GetAllInChildren<SetSpriteColor>(Among::All))
    _setSpriteColors.emplace_back(part);
}

void TargetCounterColor::SetColor(ItemColor color) {
  _color = color;
  for (const Ref<SetSpriteColor>& part : _setSpriteColors) {
    if (part) part->SetColor(color, false);
  }
}

}  // namespace ember
