/*
 * Fills the shop's items from the catalogue, decides which of them show, and animates the change
 * from collapsed to expanded. Opening subscribes to purchases, pairs items with products, puts the
 * grid back at rest and then applies the collapsed state; closing ends the subscription.
 * `ExpandScrollState` holds the rules of visibility, and `OnExpandButtonClick` calls it halfway
 * through the animation. The grid's spacing and padding are shared by the animation and by
 * `SettleGrid`, which resets them at each opening.
 */
#include "economy/shop/shop.h"

#include "economy/shop/in_app_manager.h"
#include "economy/shop/shop_item.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/layout/layout_group.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

constexpr int kLastLevelWithoutFreeCoins = 6;

// Null when the manager is absent or its holder is empty; callers check before use.
InAppManager* InApp(const Contexts& contexts) {
  return contexts.plugins.hasInApp() ? contexts.plugins.inApp().value.get() : nullptr;
}

}  // namespace

void Shop::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("Items", Items);
  fields("expandButton", expandButton);
  fields("coinsLabelText", coinsLabelText);
  fields("ScrollViewPort", ScrollViewPort);
  fields("SimpleLayoutGroup", SimpleLayoutGroup);
  fields("_itemDefaultBackground", _itemDefaultBackground);
  fields("_itemButtonBackground", _itemButtonBackground);
  fields("_itemFreeCoinsBackground", _itemFreeCoinsBackground);
  fields.Action("OnExpandButtonClick", this, &Shop::OnExpandButtonClick);
}

bool Shop::CanShowFreeCoins() { return Contexts::Match3Level() > kLastLevelWithoutFreeCoins; }

void Shop::DoAwake() {
  // The padding set in the layout becomes the resting value to which the grid later returns.
  if (SimpleLayoutGroup) _defaultGridLeftPadding = SimpleLayoutGroup->padding.left;
}

void Shop::DoEnable() {
  if (expandButton) {
    // Removing first keeps a repeated enable from adding the handler twice, which would run the
    // expansion twice for one press.
    expandButton->Clicked.RemoveAll(this);
    expandButton->Clicked.Add(this, &Shop::OnExpandButtonClick);
  }
}

void Shop::OnDisableAction() {
  if (expandButton) expandButton->Clicked.RemoveAll(this);
}

void Shop::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (InAppManager* inApp = InApp(*_contexts)) {
    inApp->CoinsBuyEvent.RemoveAll(this);
    inApp->CoinsBuyEvent.Add(this, &Shop::UpdateCoinsLabel);
  }
  // Also gives the expand control back its button face and background, which an earlier expansion
  // changed and `ExpandScrollState(false)` does not restore.
  InitItems();
  SettleGrid();
  ExpandScrollState(false);
  UpdateCoinsLabel();
  ReactivateGameobject(ScrollViewPort);
}

void Shop::OnCloseAction() {
  BasePopup::OnCloseAction();
  if (InAppManager* inApp = InApp(*_contexts)) inApp->CoinsBuyEvent.RemoveAll(this);
}

void Shop::InitItems() {
  const SharedContext& shared = _contexts->shared;
  if (!shared.hasGameProductManager() || !shared.gameProductManager().value) return;
  const std::vector<ProductDesc>& products = shared.gameProductManager().value->ProductsDescs;
  // Items past the catalogue keep what their layout shows; products past the items are not offered.
  const std::size_t count = std::min(products.size(), Items.size());
  for (std::size_t i = 0; i < count; ++i) {
    ShopItem& item = *Items[i];
    // Item and product are paired by position alone, so the order of either list matters.
    item.Init(products[i]);
    switch (item.ItemMode) {
      case ItemMode::ShopTierPackElement:
      case ItemMode::ShopElement:
        item.ItemBackgroundImage->sprite = _itemDefaultBackground;
        break;
      case ItemMode::FreeCoins:
        item.ItemBackgroundImage->sprite = _itemFreeCoinsBackground;
        break;
      case ItemMode::ExpandButton:
        item.ItemBackgroundImage->sprite = _itemButtonBackground;
        item.SetButtonMode(true);
        _expandShopItem = Items[i];
        break;
      // A package keeps the background that its layout gives it.
      case ItemMode::ShopPackage:
        break;
    }
  }
}

/// A showing may begin while an expansion of the last one was still under way.
void Shop::SettleGrid() {
  if (!SimpleLayoutGroup) return;
  // Tweens are stopped before the values are set, or one still running would write over them.
  Tweens::Kill(*this);
  SimpleLayoutGroup->spacing = _defaultGridSpacing;
  SimpleLayoutGroup->padding.left = _defaultGridLeftPadding;
}

bool Shop::IsFreeCoinsAllowed() const {
  const PlayerDataContext& player = _contexts->playerData;
  const bool takenToday = player.hasFreeDailyCoinsClaimed() && player.freeDailyCoinsClaimed().claimedToday;
  return !takenToday && CanShowFreeCoins();
}

// While collapsed, counting starts at 1 and hiding begins once the count reaches 4, so three
// counted items come before the cut. For a package, two elements, the expand control and two more
// elements, the package leaves the count at 1, the next three raise it to 4, and the last two are
// hidden.
void Shop::ExpandScrollState(bool expanded) {
  _isExpanded = expanded;
  bool visible = true;
  int counted = 1;
  for (const Ref<ShopItem>& itemRef : Items) {
    ShopItem& item = *itemRef;
    // Equality is enough: the count rises by at most one per item, and nothing turns `visible`
    // back on within the loop.
    if (!expanded && counted == RolledScrollStateElements) visible = false;
    Node& node = item.GetNode();
    switch (item.ItemMode) {
      case ItemMode::ShopPackage:
        node.SetActive(visible);
        break;
      case ItemMode::ShopTierPackElement:
        node.SetActive(expanded);
        break;
      case ItemMode::ShopElement:
        node.SetActive(visible);
        ++counted;
        break;
      // Its node is never switched here, even past the cut. Expanding turns it into an ordinary
      // product instead.
      case ItemMode::ExpandButton:
        if (expanded) {
          item.ItemBackgroundImage->sprite = _itemDefaultBackground;
          item.SetButtonMode(false);
        }
        ++counted;
        break;
      case ItemMode::FreeCoins:
        // Free coins that are not on offer take no place in the count, so a further element can
        // show in their stead while collapsed.
        if (!IsFreeCoinsAllowed()) {
          node.SetActive(false);
        } else {
          node.SetActive(visible);
          ++counted;
        }
        break;
    }
  }
}

// Runs in two steps of a quarter of a second: the grid moves to its animated spacing and padding,
// the hidden items appear, and the grid returns to rest. Without a grid the items appear at once.
void Shop::OnExpandButtonClick() {
  if (FirebaseManager* analytics = Analytics()) analytics->ShopExpand();
  if (!SimpleLayoutGroup) return ExpandScrollState(true);
  const Ref<GridLayout> grid = SimpleLayoutGroup;
  // The callbacks hold their own reference and test it on each call, since the grid may be gone by
  // the time they run.
  const auto setSpacing = [grid](Vec2 value) {
    if (grid) grid->spacing = value;
  };
  const auto setPadding = [grid](float value) {
    if (grid) grid->padding.left = value;
  };
  Tweens::Between<Vec2>(*this, grid->spacing, _animGridSpacing, kExpandStepSeconds, setSpacing);
  // Only this tween carries the continuation. The spacing tween has the same length, so one of
  // them is enough to mark the end of the step.
  Tweens::Between<float>(*this, grid->padding.left, _animGridLeftPadding, kExpandStepSeconds, setPadding)
      .WhenDone(this, [this, grid, setSpacing, setPadding] {
        ExpandScrollState(true);
        if (!grid) return;
        Tweens::Between<float>(*this, grid->padding.left, _defaultGridLeftPadding, kExpandStepSeconds, setPadding);
        Tweens::Between<Vec2>(*this, grid->spacing, _defaultGridSpacing, kExpandStepSeconds, setSpacing);
        ReactivateGameobject(Ref<Node>(&grid->GetNode()));
      });
}

void Shop::ReactivateGameobject(Ref<Node> object) {
  Tweens::After(this, kReactivateDelaySeconds, [object] {
    try {
      if (!object) return;
      object->SetActive(false);
      object->SetActive(true);
    } catch (const std::exception& error) {
      // An exception from the switching is logged here and does not leave the delayed call.
      EngineLog::Message(fmt::format("Don`t worry. possible reset exception: {}", error.what()));
    }
  });
}

void Shop::UpdateCoinsLabel() {
  if (coinsLabelText) coinsLabelText->text = FormatCoins(Contexts::Coins());
}

}  // namespace ember
