/*
 * Shows the week of gifts and moves it on by one day when a gift has been claimed. The claim
 * button draws the gift, closes this popup and opens the claim window with it; nothing about the
 * day changes yet. The claim window's event then marks the day as claimed, advances the stored
 * index and saves. The cells follow that index, counted from 0, which is read afresh at each
 * opening and each time the view is enabled.
 */
#include "economy/daily_bonus/daily_bonus_popup.h"

#include <fmt/format.h>

#include "economy/daily_bonus/daily_bonus_claim_popup.h"
#include "economy/daily_bonus/daily_bonus_popup_item.h"
#include "economy/rewards_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr const char* kToday = "GUI/DailyLogin_Today";
constexpr const char* kTomorrow = "GUI/DailyLogin_Tomorrow";
constexpr const char* kDay = "GUI/DailyLogin_ItemTitle";

// Days are counted from 0 in the data and from 1 on screen.
std::string DayTitle(int day) { return fmt::format("{} {}", TextKey{kDay}.Text(), day + 1); }

}  // namespace

void DailyBonusPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("claimButton", claimButton);
  fields("rewardTitleColor", rewardTitleColor);
  fields("todayFrame", todayFrame);
  fields("simpleFrame", simpleFrame);
}

void DailyBonusPopup::DoAwake() {
  if (claimButton) claimButton->clicked.Add(this, &DailyBonusPopup::OnClaimClicked);
  DailyObtainedEvent->Add(this, &DailyBonusPopup::OnDailyObtained);
  // The list is rebuilt from the child cells, and a cell's position in it is its day, so the order
  // of the cells in the scene is the order of the week.
  dailyBonusItems.clear();
  for (DailyBonusPopupItem* item : GetNode().GetAllInChildren<DailyBonusPopupItem>(Among::All)) {
    dailyBonusItems.emplace_back(item);
  }
}

void DailyBonusPopup::DoDestroy() {
  if (claimButton) claimButton->clicked.RemoveAll(this);
  DailyObtainedEvent->RemoveAll(this);
}

int DailyBonusPopup::Today() const {
  const PlayerDataContext& player = _contexts->playerData;
  return player.hasDailyBonusIndex() ? player.dailyBonusIndex().rewardIndex : 0;
}

void DailyBonusPopup::ShowDays() {
  // With today at 2, cells 0 and 1 are titled by number and marked as taken, cell 2 is today, cell
  // 3 is tomorrow. With today at 6 no cell is named tomorrow, since the week's restart at cell 0
  // is not looked ahead to.
  const int today = Today();
  const int last = static_cast<int>(dailyBonusItems.size()) - 1;
  for (int day = 0; day <= last; ++day) {
    DailyBonusPopupItem* item = dailyBonusItems[static_cast<std::size_t>(day)].Get();
    if (!item) continue;
    // The last day keeps a frame of its own.
    if (item->backgroundImage && day != last) item->backgroundImage->sprite = day == today ? todayFrame : simpleFrame;
    if (item->dayTitle) {
      if (day == today) {
        item->dayTitle->text = TextKey{kToday}.Text();
      } else if (day == today + 1) {
        item->dayTitle->text = TextKey{kTomorrow}.Text();
      } else {
        item->dayTitle->text = DayTitle(day);
      }
    }
    ShowTaken(*item, day, today);
  }
}

void DailyBonusPopup::ShowTaken(DailyBonusPopupItem& item, int day, int today) {
  // Today's own cell gets no mark; after a claim the index has moved on, so the claimed day then
  // counts as taken.
  if (item.completeMark) item.completeMark->SetActive(day < today);
}

void DailyBonusPopup::DoEnable() {
  // The view can be enabled before it has its contexts, and Today reads them.
  if (_contexts) ShowDays();
}

void DailyBonusPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  // The days by their numbers; showing the view then names today and tomorrow.
  const int today = Today();
  for (std::size_t day = 0; day < dailyBonusItems.size(); ++day) {
    DailyBonusPopupItem* item = dailyBonusItems[day].Get();
    if (!item) continue;
    if (item->dayTitle) item->dayTitle->text = DayTitle(static_cast<int>(day));
    ShowTaken(*item, static_cast<int>(day), today);
  }
  // Opened again while it was still closing, it is shown already: name today and tomorrow here.
  if (GetNode().IsActive()) ShowDays();
  if (FirebaseManager* analytics = Analytics()) analytics->DailyBonusOpen(today + 1);
}

void DailyBonusPopup::OnClaimClicked() { OpenRewardWindow(); }

// The window must be cleared, then filled, then opened: Clear after SetReward would empty the
// buffer that doubling uses, and the opening decides by the doubled flag whether to offer the
// video.
void DailyBonusPopup::OpenRewardWindow() {
  std::vector<Reward> rewards = RewardsManager::GetDailyReward();
  GameUIEntity& claim = _contexts->FindOrCreatePopup<DailyBonusClaimPopup>();
  if (Entity) Entity->SetClose(true);
  if (claim.hasInstance()) {
    if (const Ref<DailyBonusClaimPopup> window = claim.instance().value.As<DailyBonusClaimPopup>()) {
      window->Clear();
      window->SetReward(std::move(rewards), false, "daily_bonus");
    }
  }
  claim.SetOpen(true);
}

void DailyBonusPopup::OnDailyObtained() {
  PlayerDataContext& player = _contexts->playerData;
  // The claim and the index are changed in place. Replacing the index is what wakes the cooldown
  // systems, and a claim is not a change of day: that waits for the reset.
  player.dailyBonusClaimed().claimedToday = true;
  const int next = Today() + 1;
  // From day index 5 the week goes to 6; from 6 the next would be 7, so it returns to 0.
  player.dailyBonusIndex().rewardIndex = next >= _daysCount ? 0 : next;
  player.Save(DataTypes::Resources);
  // Usually closed already, since OpenRewardWindow closes it before the claim window opens.
  if (Entity && Entity->isOpen()) Entity->SetClose(true);
  // Replaced rather than changed in place, so that whatever watches these two components is told,
  // after the day itself has been saved.
  player.ReplaceDailyBonusClaimedFinaly(true);
  player.ReplacePremiumDailyCompleted(false);
}

}  // namespace ember
