/// The money box's popup: how many coins the box holds, between the least that can be bought and the most that it
/// takes, in the look of the box's state. Its button buys the content, never more than the most; its small button
/// tells what the state means.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "events/popups/offer_popup_base.h"

namespace ember {

class EventInfoPopupButton;
class UiImage;

/// What the popup shows in one of the box's states.
struct OfferMoneyBoxState {
  Ref<UiText> timeLeftText;
  Ref<UiImage> mainImage;
  Ref<Node> disableObject;
  Ref<Node> enableObject;
  Ref<UiText> currentCoinsText;
  Ref<Node> descText;

  void Describe(Fields& fields);
};

class OfferMoneyBoxPopup final : public OfferPopupBase {
 public:
  /// One for each of `MoneyBoxEventBehaviour::eStates`, in order, as are the pictures.
  std::vector<OfferMoneyBoxState> states;
  std::vector<SpriteRef> imageStates;
  Ref<UiText> coinsMinValueText;
  Ref<UiText> coinsMaxValueText;
  /// A filled image.
  Ref<UiImage> progressBarImage;
  Ref<EventInfoPopupButton> infoButton;
  /// The fill shown last time, from which the bar moves on.
  float progressBarLastValue = 0;

  void Describe(Fields& fields) override;

 protected:
  void DoEnable() override;
  void OnOpenAction() override;

 private:
  static constexpr float kFillSeconds = 0.3f;
  static constexpr float kFillDelaySeconds = 0.3f;

  void ShowState(int index);
  void ShowCoins(int index);
};

}  // namespace ember
