/// The money box: each won level puts coins into it, in proportion to the coins that the level paid, and the player can
/// buy its content once it holds the entry's "min_value". At "max_value" it is full. The content is the player's
/// `CoinsInBox`, and the box is emptied each time the event starts.
#pragma once

#include "events/behaviours/cooldown_buy_offer_behaviour.h"

namespace ember {

class MoneyBoxEventBehaviour final : public CooldownBuyOfferBehaviour {
 public:
  /// Also the pictures of the button and the layouts of the popup, in this order.
  enum class eStates { NonePurchasable, Purchasable, Full };

  /// An `eStates`; `NonePurchasable` without a calendar entry.
  int GetCurrentState() const;

  void LevelChanged() override;
  void LevelCompleted() override;
  void Buy() override;

 protected:
  void DoStartEvent() override;

 private:
  /// A level has put coins in, and their flight to the button is due.
  bool levelCompletedWithReward = false;
};

}  // namespace ember
