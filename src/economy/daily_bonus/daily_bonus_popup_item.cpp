/*
 * Binds a day cell's parts to their names in the scene; DailyBonusPopup fills the title, the frame
 * and the mark.
 */
#include "economy/daily_bonus/daily_bonus_popup_item.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void DailyBonusPopupItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("dayTitle", dayTitle);
  fields("countText", countText);
  fields("backgroundImage", backgroundImage);
  fields("completeMark", completeMark);
}

}  // namespace ember
