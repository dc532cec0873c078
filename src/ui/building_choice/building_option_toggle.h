/// One option of the building-choice panel: its icon, its price and a check mark when it is the chosen one. It has an
/// entity of its own, on which a tap sets `Click`, and the town puts the option it shows there.
#pragma once

#include "engine/graphics/sprite_ref.h"
#include "ui/buttons/game_ui_injectable.h"

namespace ember {

class UiImage;
class UiText;

class BuildingOptionToggle final : public GameUIInjectable {
 public:
  Ref<UiImage> Icon;
  Ref<Node> CheckMark;
  /// The node of the price, hidden during a free choice.
  Ref<Node> PriceRoot;
  Ref<UiText> Price;

  void Set(SpriteRef icon, bool isChosen);
  void Set(bool isChosen);
  /// The chosen one stands out a little larger.
  void ScaleEffect(bool isChosen);
  /// Shows the price in coins, or hides it.
  void ShowPrice(bool isShown, int price);

  /// What a tap on it does.
  void OnClick();

  void Describe(Fields& fields) override;

 protected:
  void AfterInjection() override;
};

}  // namespace ember
