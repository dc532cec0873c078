/*
 * Shows the day's gift in a row of cells and lets a watched video double it before it is claimed.
 * DailyBonusPopup calls Clear, then SetReward, then opens the window, whose opening reads the
 * doubled flag. The gift is held twice: the base window's list feeds the cells and the claim, and
 * a buffer here is the source for doubling. During the claim the window credits the entries and
 * sends their icons to the top panel, and at the end raises the event that closes the day.
 */
#include "economy/daily_bonus/daily_bonus_claim_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "economy/daily_bonus/daily_bonus_claim_item.h"
#include "economy/daily_bonus/daily_bonus_popup.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/streams/stream.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "social/ads/block_ad_button.h"
#include "social/ads/iron_source_manager.h"
#include "social/analytics/firebase_manager.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

// The same source that DailyBonusPopup names for the plain gift, so a doubled gift keeps it.
constexpr const char* kSource = "daily_bonus";

}  // namespace

void DailyBonusClaimPopup::Describe(Fields& fields) {
  BaseRewardWindow::Describe(fields);
  fields("_rewardsList", _rewardsList);
  fields("doubleClaimButton", doubleClaimButton);
  fields("_disableAdBtn", _disableAdBtn);
}

void DailyBonusClaimPopup::DoAwake() {
  if (doubleClaimButton) doubleClaimButton->clicked.Add(this, &DailyBonusClaimPopup::OnDoubleClaimClicked);
  DailyDoubledEvent->Add(this, &DailyBonusClaimPopup::DailyDoubled);
}

void DailyBonusClaimPopup::DoDestroy() {
  if (doubleClaimButton) doubleClaimButton->clicked.RemoveAll(this);
  DailyDoubledEvent->RemoveAll(this);
}

void DailyBonusClaimPopup::OnOpenAction() {
  BaseRewardWindow::OnOpenAction();
  if (FirebaseManager* analytics = Analytics()) analytics->ADDailyScreen();
  // A gift that was doubled stays doubled, and is offered no second video.
  SetVideoOffered(!_withDoubled);
}

// Switches both flags of the ad button together, so that it is either wholly on offer or wholly
// off.
void DailyBonusClaimPopup::SetVideoOffered(bool isOffered) {
  if (!_disableAdBtn) return;
  _disableAdBtn->IsActiveFuncional = isOffered;
  _disableAdBtn->ActiveButtonEnabled = isOffered;
}

// The window is reused from day to day, so yesterday's doubled flag must go, or DailyDoubled would
// refuse the new gift. The base window's list stays until SetReward stores the next one.
void DailyBonusClaimPopup::Clear() {
  _rewardsBuffer.clear();
  _withDoubled = false;
  SetVideoOffered(true);
}

void DailyBonusClaimPopup::SetReward(std::vector<Reward> list, bool temporary, std::string source) {
  // Copied before the list is moved into the base window; DailyDoubled multiplies from this copy.
  _rewardsBuffer = list;
  StoreRewards(std::move(list), temporary, std::move(source));
  ShowCells();
}

void DailyBonusClaimPopup::ShowCells() {
  const std::size_t shown = std::min(rewards.size(), _rewardsList.size());
  if (rewards.size() > shown) {
    EngineLog::Warning(
        fmt::format("{} daily rewards for {} cells: the rest are granted unseen", rewards.size(), shown));
  }
  for (std::size_t index = 0; index < _rewardsList.size(); ++index) {
    DailyBonusClaimItem* cell = _rewardsList[index].Get();
    if (!cell) continue;
    cell->GetNode().SetActive(index < shown);
    // Cells beyond the gift are hidden and left unfilled: two rewards in four cells show cells 0
    // and 1 and hide 2 and 3.
    if (index >= shown) continue;
    const Reward& reward = rewards[index];
    const SpriteRef sprite =
        _contexts ? _contexts->SpriteManager().ById(fmt::format("reward{}", EnumName(reward.type))) : SpriteRef{};
    cell->SetRewardInfo(sprite, reward.count);
    // Replaces the "x90" just written: a reward that counts minutes reads "+1h 30m" for a count of
    // 90.
    if (CountsMinutes(reward.type)) cell->SetTimeAsAmount(TimeSpan::FromMinutes(reward.count));
  }
}

// Asks for the video but leaves the gift as it is; the counts change when DailyDoubledEvent
// arrives.
void DailyBonusClaimPopup::OnDoubleClaimClicked() {
  if (!_contexts) return;
  PluginsContext& plugins = _contexts->plugins;
  if (plugins.hasIronSourceAds()) plugins.ironSourceAds().value->ShowRewardedVideo(kVideoPlacement);
  if (const Ref<PluginsEntity> ads = plugins.ironSourceAdsEntity()) ads->ReplaceVideoType(VideoType::DailyDouble);
  if (FirebaseManager* analytics = Analytics()) analytics->ADShow(ADType::double_daily_bonus);
}

void DailyBonusClaimPopup::DailyDoubled() {
  // Once, and only while the gift still waits to be claimed.
  if (_withDoubled || !HasRewards()) return;
  // Set before the counts change, and kept until Clear. SetReward below overwrites the buffer with
  // the doubled counts, so without this flag a second event would turn 3 into 12 instead of 6.
  _withDoubled = true;
  SetVideoOffered(false);
  std::vector<Reward> doubled = _rewardsBuffer;
  for (Reward& reward : doubled) reward.count *= 2;
  SetReward(std::move(doubled), false, kSource);
}

// The credit comes before any test of the panel or the cell, so a reward without a place to fly
// from or to is still granted and merely lacks its animation.
void DailyBonusClaimPopup::ShowRewardAnimation(RewardType rewardType, int count) {
  if (FirebaseManager* analytics = Analytics()) analytics->DailyBonusCollect(rewardType, count, _withDoubled);
  // The entry being granted, credited once, whatever other entries of its type the gift holds.
  CreditCoinsOrLives(rewardType, count);
  const Ref<TopPanel> panel =
      _contexts && _contexts->gameUI.hasTopPanel() ? _contexts->gameUI.topPanel().value : nullptr;
  // A plain booster that a locked endless one turned into has no cell of its own: its endless icon flew already.
  const auto index = static_cast<std::size_t>(_walkIndex);
  // Also stops rewards beyond the last cell. A negative walk index would become a huge unsigned
  // one and fail the same bounds.
  if (!panel || index >= rewards.size() || index >= _rewardsList.size() || !_rewardsList[index]) return;
  const DailyBonusClaimItem& cell = *_rewardsList[index];
  // The icon starts from the reward's picture, or from the cell itself when it has no picture.
  const Vec3 from = cell._rewardImage ? cell._rewardImage->GetNode().Position() : cell.GetNode().Position();
  static_cast<void>(panel->LaunchReward(rewardType, count, from).Subscribe(panel.Get()));
}

void DailyBonusClaimPopup::OnRewardsCredited() { DailyBonusPopup::DailyObtainedEvent->Raise(); }

}  // namespace ember
