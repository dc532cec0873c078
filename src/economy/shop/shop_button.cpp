/*
 * Passes the click to the base class, then reports a shop opening from the right panel.
 */
#include "economy/shop/shop_button.h"

#include "social/analytics/firebase_manager.h"

namespace ember {

void ShopButton::ClickAction() {
  OnClick(true);
  if (FirebaseManager* analytics = Analytics()) analytics->BankOpen(BankOpenType::RightPanelClick);
}

}  // namespace ember
