/*
 * Shows one catalogue product and takes it on a press. `Init` copies the product, and the other
 * methods read that copy: which contents to show, which layout fits, and which id to hand to the
 * `InAppManager`. `FitLastContent` depends on which content views are active, so it runs at the
 * end of `Init` and again whenever the item is enabled.
 */
#include "economy/shop/shop_item.h"

#include "economy/shop/in_app_manager.h"
#include "economy/shop/shop_package_content_view.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/hud/top_panel.h"

namespace ember {

void ShopItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("isFree", isFree);
  fields("ItemMode", ItemMode);
  fields("ContentButtonMode", ContentButtonMode);
  fields("ContentLayoutMode", ContentLayoutMode);
  fields("ContentImageLayout", ContentImageLayout);
  fields("ContentLayout", ContentLayout);
  fields("ItemBackgroundImage", ItemBackgroundImage);
  fields("ItemContent", ItemContent);
  fields("GoldAmount", GoldAmount);
  fields("Button", Button);
  fields.Action("OnClick", this, &ShopItem::OnClick);
}

void ShopItem::OnCreate() {
  if (Button) Button->Clicked.Add(this, &ShopItem::OnClick);
}

void ShopItem::Init(const ProductDesc& productDesc) {
  _productDesc = productDesc;
  // Has to follow the copy above, because `HasContent` reads the stored product.
  CheckForContent();
  SpriteManagerWrapper& sprites = Contexts::sharedInstance().SpriteManager();
  const std::size_t shown = std::min(_productDesc.Products.size(), ItemContent.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const ProductContent& content = _productDesc.Products[i];
    ItemContent[i]->GetNode().SetActive(true);
    // The picture is found by the kind's enum name: a kind named Glove asks for "rewardGlove".
    // Renaming a kind therefore changes the sprite it looks for.
    ItemContent[i]->SetContentInfo(sprites.ById("reward" + EnumName(content.Type)), content.Amount);
  }
  // A product without contents has its whole content layout switched off, so its views need no
  // switching of their own.
  if (HasContent()) {
    for (std::size_t i = shown; i < ItemContent.size(); ++i) ItemContent[i]->GetNode().SetActive(false);
  }
  GoldAmount->text = FormatCoins(_productDesc.CoinsAmount);
  FitLastContent();
}

void ShopItem::SetButtonMode(bool state) {
  if (ContentButtonMode) ContentButtonMode->SetActive(state);
  if (ContentLayoutMode) ContentLayoutMode->SetActive(!state);
  if (state) CheckForContent();
}

void ShopItem::CheckForContent() {
  if (ContentLayout) ContentLayout->SetActive(HasContent());
  if (ContentImageLayout) ContentImageLayout->SetActive(!HasContent());
}

void ShopItem::OnEnable() { FitLastContent(); }

// Sets the width of the last active content by parity: with three active the last one gets 300,
// with two it gets 118. Inactive and missing views are not counted, and nothing happens while the
// content layout is off.
void ShopItem::FitLastContent() {
  if (!ContentLayout || !ContentLayout->IsActiveSelf() || ItemContent.empty()) return;
  ShopPackageContentView* last = nullptr;
  int active = 0;
  for (const Ref<ShopPackageContentView>& view : ItemContent) {
    if (!view || !view->GetNode().IsActiveSelf()) continue;
    last = view.Get();
    ++active;
  }
  if (!last) return;
  LayoutItem* item = last->GetNode().Get<LayoutItem>();
  // The view may come without a `LayoutItem`, and the width needs one to be stored in.
  if (!item) item = &last->GetNode().Add<LayoutItem>();
  item->preferredWidth = active % 2 == 1 ? _cellCenteredX : _cellDefaultX;
}

void ShopItem::OnClick() {
  Contexts& contexts = Contexts::sharedInstance();
  // A free item is reported under the shared free-coins id, whatever product it holds.
  if (FirebaseManager* analytics = Analytics()) analytics->BankClick(isFree ? FreeCoinsId : _productDesc.BaseInAppId);
  if (contexts.plugins.hasInApp() && contexts.plugins.inApp().value) {
    contexts.plugins.inApp().value->GetProductForFreeWithId(_productDesc.BaseInAppId);
  }
  // Both the flag and the product's id must match, so another free product can be taken again. The
  // recorded claim is what keeps `Shop` from showing this item at its next opening that day.
  if (isFree && _productDesc.Id == FreeCoinsId) {
    contexts.playerData.ReplaceFreeDailyCoinsClaimed(true);
    GetNode().SetActive(false);
  }
}

}  // namespace ember
