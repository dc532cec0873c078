/*
 * A click runs the base button's OnClick first and then closes one thing more: an open lives
 * button ends the handling, so the lives popup is left alone.
 */
#include "social/friends/close_invite_friends_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"

namespace ember {

void CloseInviteFriendsPopup::ClickAction() {
  OnClick(false);
  Contexts& contexts = Contexts::sharedInstance();
  if (const Ref<GameUIEntity> button = contexts.gameUI.GetEntityWithName(kLivesButtonName);
      button && button->isOpen()) {
    button->SetOpen(false);
    return;
  }
  // Endless lives show in the lives popup itself.
  contexts.FindOrCreatePopup<MoreLivesPopup>().SetClose(true);
}

}  // namespace ember
