/// The money box's button: its picture follows the box's state, and coins fly into it after a won level.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "events/buttons/event_popup_button.h"

namespace ember {

class EventMoneyBoxButton final : public EventPopupButton {
 public:
  /// One for each of `MoneyBoxEventBehaviour::eStates`.
  std::vector<SpriteRef> imageStates;
  /// The template of a flying coin.
  std::string coinsPrefab;
  float flyTime = 1;

  /// A state without a picture keeps the one shown.
  void SetVisualState(int state) override;
  /// Three coins fly from the screen into the button, at the next quiet moment in the town.
  void CoinsFly();

  void Describe(Fields& fields) override;
};

}  // namespace ember
