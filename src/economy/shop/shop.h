/// The shop: the products of the catalogue, each of which the player takes with one press, since the game asks for
/// no payment. It opens collapsed, with the first few products and a control that reveals the rest.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sprite_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class GridLayout;
class ShopItem;
class UiText;

class Shop final : public BasePopup {
 public:
  /// The counted position from which items are hidden while the shop is collapsed.
  static constexpr int RolledScrollStateElements = 4;

  /// In the order of the catalogue.
  std::vector<Ref<ShopItem>> Items;
  Ref<BaseButton> expandButton;
  Ref<UiText> coinsLabelText;
  Ref<Node> ScrollViewPort;
  Ref<GridLayout> SimpleLayoutGroup;

  SpriteRef _itemDefaultBackground;
  SpriteRef _itemButtonBackground;
  SpriteRef _itemFreeCoinsBackground;

  /// The daily free coins are offered from level 7.
  static bool CanShowFreeCoins();

  void UpdateCoinsLabel();
  void ExpandScrollState(bool expanded);
  void OnExpandButtonClick();
  /// Switches the object off and on again in a moment, so that its layout starts afresh.
  void ReactivateGameobject(Ref<Node> object);

  bool IsExpanded() const { return _isExpanded; }

  void Describe(Fields& fields) override;

 private:
  static constexpr Vec2 _defaultGridSpacing{25, -50};
  static constexpr Vec2 _animGridSpacing{-525, 20};
  static constexpr float _animGridLeftPadding = -525;
  static constexpr float kExpandStepSeconds = 0.25f;
  static constexpr float kReactivateDelaySeconds = 0.01f;

  void DoAwake() override;
  void DoEnable() override;
  void OnDisableAction() override;
  void OnOpenAction() override;
  void OnCloseAction() override;

  void InitItems();
  void SettleGrid();
  bool IsFreeCoinsAllowed() const;

  Ref<ShopItem> _expandShopItem;
  float _defaultGridLeftPadding = 0;
  bool _isExpanded = false;
};

}  // namespace ember
