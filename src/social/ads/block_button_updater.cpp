/*
 * Walks the list on each update and passes over empty references, so a slot of `Buttons` may stay
 * unset.
 */
#include "social/ads/block_button_updater.h"

#include "engine/scene/scene_fields.h"
#include "social/ads/block_ad_button.h"

namespace ember {

void BlockButtonUpdater::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Buttons", Buttons);
}

void BlockButtonUpdater::OnUpdate() {
  for (const Ref<BlockAdButton>& button : Buttons) {
    if (button) button->UpdateCommon();
  }
}

}  // namespace ember
