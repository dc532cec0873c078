/*
 * Gives the display's buttons their click actions and their fields for templates. An overridden
 * `ClickAction` runs only after `BaseButton` has found the click allowed; it then hands over to a
 * panel or a window, or opens a popup through entity flags. `CoinsButtonMatch3` is no such button
 * but a view that follows the coins by itself.
 */
#include "ui/hud/hud_buttons.h"

#include "economy/lives/more_lives_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "town/quests/window/quest_window.h"
#include "ui/hud/top_panel.h"

namespace ember {

void LiveButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("LifeCountLabel", LifeCountLabel);
  fields("TimerLabel", TimerLabel);
  fields("EndlessSign", EndlessSign);
}

// Sets the flag on the popup's own entity, so this button needs no popup reference.
void LiveButton::ClickAction() {
  // One popup for both: it shows its endless layout while endless lives run.
  Contexts::sharedInstance().FindOrCreatePopup<MoreLivesPopup>().SetOpen(true);
}

// There is no `ClickAction` here or in `SettingsButton`: their templates bind the `OnClick` action
// that the base describes.
void CoinsButton::Describe(Fields& fields) {
  NamedPopupButton::Describe(fields);
  fields("CoinsLabel", CoinsLabel);
}

void CoinsButtonMatch3::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("CoinsLabel", CoinsLabel);
}

void CoinsButtonMatch3::OnCreate() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Done before the handler is added, so this first zero does not reach it; `OnEnable` writes the
  // label too.
  if (!player.hasCoins()) player.SetCoins(0);
  player.Group(PlayerDataMatcher::Coins()).updated.Add(this, [this](auto&, auto&) { ShowCoins(); });
}

void CoinsButtonMatch3::ShowCoins() { CoinsLabel->text = FormatCoins(Contexts::Coins()); }

void StarsButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("StarsLabel", StarsLabel);
  fields("topPanel", topPanel);
}

// The panel is used unchecked, so the template must set `topPanel`.
void StarsButton::ClickAction() { topPanel->OnStarsClick(); }

void NewspaperButton::Describe(Fields& fields) {
  NamedPopupButton::Describe(fields);
  fields("NotificationRoot", NotificationRoot);
}

void NewspaperButton::OnAfterInjection() {
  // Puts the badge's node on the entity, where systems can reach it to show it again after a click
  // has hidden it.
  Entity->AddNotificationLabel(NotificationRoot);
  NotificationRoot->SetActive(false);
  _contexts->gameUI.SetNewspaperButton(Entity);
}

void NewspaperButton::ClickAction() {
  // This is the overload that requests the popup, not the click handler, so it does not call back
  // into `ClickAction`.
  OnClick(true);
  NotificationRoot->SetActive(false);
}

void TabButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("NotificationIcon", NotificationIcon);
  fields("TabIndex", TabIndex);
  fields("allTabButtons", allTabButtons);
  fields("questWindow", questWindow);
}

void TabButton::ClickAction() { questWindow->ChangeTab(TabIndex); }

void TabDescription::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("HeaderTitle", HeaderTitle);
  fields("Body", Body);
}

void SettingsButton::Describe(Fields& fields) {
  NamedPopupButton::Describe(fields);
  fields("NotificationIconRoot", NotificationIconRoot);
  fields("NotificationLabel", NotificationLabel);
}

}  // namespace ember
