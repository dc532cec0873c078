/*
 * Fills and shows the letter in one of its two layouts. `ShowSimply` and `ShowHard` find the
 * letter of the active scene, hand the callbacks to `Await`, and let `Present` choose the layout
 * and show it. `IsHard` remembers that choice for the close button, which both layouts share.
 * Reward lines are existing nodes that are switched on and off, not created.
 */
#include "ui/popups/letter_migration_popup.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"

namespace ember {

void RewardLocalKey::Describe(Fields& fields) {
  fields("type", type);
  fields("localizationKey", localizationKey);
}

void LetterRewardItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("rewardImage", rewardImage);
  fields("rewardText", rewardText);
}

void LetterRewardItem::SetSprite(SpriteRef sprite) { rewardImage->sprite = sprite; }

void LetterRewardItem::SetText(std::string text) { rewardText->text = std::move(text); }

void LetterMigrationPopup::Describe(Fields& fields) {
  SceneDialog::Describe(fields);
  fields("SimplePlacement", SimplePlacement);
  fields("HardPlacement", HardPlacement);
  fields("CloseButton", CloseButton);
  fields("HourKey", HourKey);
  fields("RewardNameLocalKeys", RewardNameLocalKeys);
}

void LetterMigrationPopup::OnCreate() {
  // `IsHard` is read at the click and not when the handler is added, so one handler serves
  // whichever layout was presented last.
  CloseButton->clicked.Add(this, [this] { IsHard ? OnClickCancel() : OnClick(); });
}

LetterMigrationPopup& LetterMigrationPopup::RequireLetter() {
  LetterMigrationPopup* letter = GetInstanceMessageBox();
  if (!letter) throw MissingError("the active scene has no LetterMigrationPopup");
  return *letter;
}

bool LetterMigrationPopup::ShowSimply(Action onClose, bool isCloseOnCLick) {
  LetterMigrationPopup& letter = RequireLetter();
  letter.Await(std::move(onClose), nullptr, isCloseOnCLick);
  letter.Present(false);
  // The result can't be false: a missing letter has already thrown in `RequireLetter`.
  return true;
}

bool LetterMigrationPopup::ShowHard(Action onClose, Action onCloseCancel) {
  LetterMigrationPopup& letter = RequireLetter();
  // The callbacks are handed over before the letter shows, so a click finds those of this call.
  letter.Await(std::move(onClose), std::move(onCloseCancel), true);
  letter.Present(true);
  // Has to follow `Present`, which switches off every reward line; the other way round the offer
  // would show without its rewards.
  letter.ShowRewardItems(Contexts::sharedInstance().assets.resourceRoot().value->GameConfig->MigrationRewardsContent());
  return true;
}

void LetterMigrationPopup::Present(bool isHard) {
  IsHard = isHard;
  // Clears the lines of an earlier offer, which plain news would otherwise still have switched on.
  DisableRewardItems();
  SimplePlacement->SetActive(!isHard);
  HardPlacement->SetActive(isHard);
  Show();
}

std::vector<LetterRewardItem*> LetterMigrationPopup::RewardItems() const {
  return GetNode().GetAllInChildren<LetterRewardItem>(Among::All);
}

void LetterMigrationPopup::DisableRewardItems() {
  for (LetterRewardItem* item : RewardItems()) item->GetNode().SetActive(false);
}

void LetterMigrationPopup::ShowRewardItems(const std::vector<MigrationReward>& rewards) {
  const std::vector<LetterRewardItem*> items = RewardItems();
  // The shorter list sets the limit. Five rewards on three lines fill three; two rewards leave the
  // third line as `Present` left it, switched off.
  for (std::size_t index = 0; index < std::min(items.size(), rewards.size()); ++index) {
    LetterRewardItem& item = *items[index];
    item.GetNode().SetActive(true);
    // The sprite's id is "reward" followed by the name of the type, so a new reward type needs a
    // sprite under such an id.
    item.SetSprite(Contexts::sharedInstance().SpriteManager().ById("reward" + EnumName(rewards[index].Type)));
    item.SetText(RewardText(rewards[index]));
  }
}

// An amount of 3 with the name "Coins" gives "Coins", a line break and "x3". For `HeartInf`, an
// amount of 2 with the name "Lives" and the hour text "h" gives "Lives", a line break and "2h".
std::string LetterMigrationPopup::RewardText(const MigrationReward& reward) const {
  const LocalizationWrapper& texts = *Contexts::sharedInstance().Localization();
  const auto named = std::ranges::find(RewardNameLocalKeys, reward.Type, &RewardLocalKey::type);
  const std::string name = named == RewardNameLocalKeys.end() ? std::string() : texts.GetText(named->localizationKey);
  // Reached both by a type without an entry in `RewardNameLocalKeys` and by a key whose text is
  // empty; the bare amount is shown then.
  if (name.empty()) return std::to_string(reward.Amount);
  if (reward.Type == RewardType::HeartInf)
    return fmt::format("{}\n{}{}", name, reward.Amount, texts.GetText(HourKey, "GUI"));
  return fmt::format("{}\nx{}", name, reward.Amount);
}

}  // namespace ember
