/// One product in the shop: its coins, the boosters that come with it, and the button that takes it. The same view
/// also serves as the control that expands the shop, and as the free coins of the day.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "foundation/config/game_product_manager.h"

namespace ember {

class BaseButton;
class ShopPackageContentView;
class UiImage;
class UiText;

/// The numbers are stored in templates.
enum class ItemMode {
  /// Shown among the first ones without counting towards them.
  ShopPackage,
  /// Shown only once the shop is expanded.
  ShopTierPackElement,
  ShopElement,
  /// Expands the shop, and is then a product of its own.
  ExpandButton,
  /// Once a day, from level 7.
  FreeCoins,
};

class ShopItem final : public Behaviour {
 public:
  static constexpr const char* FreeCoinsId = "free_coins";

  bool isFree = false;
  ember::ItemMode ItemMode = ItemMode::ShopElement;
  Ref<Node> ContentButtonMode;
  Ref<Node> ContentLayoutMode;
  /// Stands in for the contents of a product that has none; may be absent.
  Ref<Node> ContentImageLayout;
  Ref<Node> ContentLayout;
  Ref<UiImage> ItemBackgroundImage;
  std::vector<Ref<ShopPackageContentView>> ItemContent;
  Ref<UiText> GoldAmount;
  /// May be absent.
  Ref<BaseButton> Button;

  void Init(const ProductDesc& productDesc);
  /// True shows the face that expands the shop, false the product.
  void SetButtonMode(bool state);
  void CheckForContent();
  void OnClick();

  const ProductDesc& Product() const { return _productDesc; }

  void Describe(Fields& fields) override;

 private:
  /// Wide enough for a single content, or for one left alone in its row.
  static constexpr float _cellCenteredX = 300;
  static constexpr float _cellDefaultX = 118;

  void OnCreate() override;
  void OnEnable() override;

  bool HasContent() const { return !_productDesc.Products.empty(); }
  void FitLastContent();

  ProductDesc _productDesc;
};

}  // namespace ember
