/*
 * Runs premium's offer windows and asks for its popups, from one reaction to the player's premium
 * data, reward flags and level. Each reaction decides afresh from the stored state: with premium
 * active it starts the routine of a due reward, otherwise it shows the offer or waits for the next
 * window. A timer that completes replaces the premium data, which brings the next reaction and so
 * the next step. The popup routines look once a second for a quiet moment.
 */
#include "economy/premium/premium_account_system.h"

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/streams/stream.h"
#include "foundation/config/premium_config.h"
#include "foundation/coroutine_helper.h"
#include "foundation/injectable_behavour.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "persistence/premium_data.h"
#include "ui/buttons/base_button.h"
#include "ui/hud/premium_object.h"
#include "ui/hud/top_panel.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

using Watched = PlayerDataMatcher;

constexpr float kIdleCheckSeconds = 1;
constexpr float kTimerPeriodSeconds = 1;
constexpr const char* kOfferPopup = "PremiumPopup";
constexpr const char* kFirstRewardPopup = "PremiumFirstRewardPopup";
constexpr const char* kDailyPopup = "PremiumDailyPopup";

bool IsPuzzleLoaded() { return Scenes().Find(SceneNames::Match3) != nullptr; }

/// Asks for the popup at a quiet moment; false when there is no such popup.
bool OpenWhenQuiet(Contexts& contexts, const char* popup) {
  if (!contexts.HasPopup(popup)) return false;
  QuietMoment::TryOpen(contexts, contexts.FindOrCreatePopup(popup));
  return true;
}

double SecondsSinceEpoch(DateTime moment) { return (moment - DateTime::UnixEpoch()).TotalSeconds(); }

}  // namespace

PremiumAccountSystem::PremiumAccountSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, Watched::PremiumData()), _contexts(contexts) {
  Watch(Watched::PremiumDailyCompleted());
  Watch(Watched::PremiumFirstReward());
  Watch(Watched::CurrentMatch3Level());
}

const PremiumConfig& PremiumAccountSystem::Config() const {
  return *_contexts.assets.configurableRoot().value->PremiumConfig;
}

PremiumData& PremiumAccountSystem::Data() const { return *_contexts.playerData.premiumData().value; }

DateTime PremiumAccountSystem::OfferStart() const {
  return DateTime::UnixEpoch() + TimeSpan::FromSeconds(Data().LastOpenTime);
}

void PremiumAccountSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  // Replacing the data with itself counts as a change, so `React` takes up a window that an
  // earlier run left open.
  if (Config().GetEnabled() && player.hasPremiumData()) player.ReplacePremiumData(player.premiumData().value);
}

void PremiumAccountSystem::TearDown() {
  _timers.Clear();
  HideOfferButton();
}

void PremiumAccountSystem::React(const EntityList<PlayerDataEntity>& entities) {
  // These gates stand before the premium branch too: below the start level, or with premium
  // disabled, no reaction asks for a reward popup either.
  if (!ServerTime::SharedInstance() || !Config().GetEnabled()) return;
  if (Contexts::Match3Level() < Config().GetStartOfferLevel()) return;
  if (!_contexts.playerData.hasPremiumData()) return;

  for (PlayerDataEntity& entity : entities) {
    if (Data().PremiumActived) {
      HideOfferButton();
      ApplyPremiumLook();
      if (entity.hasPremiumFirstReward() && entity.premiumFirstReward().needToShow) {
        TryToShowFirstReward();
      } else {
        TryToShowDailyReward();
      }
      continue;
    }
    // A reward flag by itself moves no window.
    if (!entity.hasPremiumData() && !entity.hasCurrentMatch3Level()) continue;
    const DateTime end = OfferStart() + TimeSpan::FromHours(Config().GetTimeOffer());
    // A start of 0 means that no window has begun, so the other branch opens one. With `TimeOffer`
    // 2 and `TimeBetweenOffer` 5, a window begun at 10:00 is over from 12:00 on, and the next is
    // due at 15:00.
    if (Data().LastOpenTime != 0 && ServerTime::SharedInstance()->Now() >= end) {
      WaitUntil(OfferStart() + TimeSpan::FromHours(Config().GetTimeBetweenOffer()),
                &PremiumAccountSystem::TimerCompletedForNewOffer);
      HideOfferButton();
    } else {
      // `ShowOffer` may set `LastOpenTime` to now, so the end is worked out after it; worked out
      // earlier, the end of a first window would lie near 1970 and the timer would complete at
      // once.
      ShowOffer();
      WaitUntil(OfferStart() + TimeSpan::FromHours(Config().GetTimeOffer()),
                &PremiumAccountSystem::TimerCompletedForEndOffer);
    }
  }
}

void PremiumAccountSystem::ApplyPremiumLook() const {
  const Ref<TopPanel> panel = TopPanel::Of(_contexts);
  if (!panel) return;
  for (PremiumObject* object : panel->GetNode().GetAllInChildren<PremiumObject>(Among::All)) object->ApplyChanges();
}

// Compares the game clock with `end` each second, so `completed` can run up to a period late.
// Repeated reactions may add several timers for one end; the first to complete clears them all.
void PremiumAccountSystem::WaitUntil(DateTime end, void (PremiumAccountSystem::*completed)()) {
  // Without the game clock the window neither ends nor gives way to the next one.
  _timers.Add(
      Stream::Interval(kTimerPeriodSeconds)
          .TakeWhile([end] { return !ServerTime::SharedInstance() || ServerTime::SharedInstance()->Now() < end; })
          .Subscribe(this, {.onComplete = [this, completed] { (this->*completed)(); }}));
}

void PremiumAccountSystem::ShowOffer() {
  ShowOfferButton();
  // A window that already runs gets its button back, but neither the popup nor a new start.
  if (Data().LastOpenTime != 0) return;
  needToShowOfferPopup = true;
  TryToShowOfferPopup();
  ResetData(SecondsSinceEpoch(ServerTime::SharedInstance()->Now()), Data().PremiumActived);
  _contexts.playerData.Save(DataTypes::Resources);
}

// Puts in a new object rather than changing the old one, so that the replacement reaches `React`.
// Both fields must be passed, as nothing is carried over.
void PremiumAccountSystem::ResetData(double lastOpenTime, bool isActive) {
  _contexts.playerData.ReplacePremiumData(
      std::make_shared<PremiumData>(PremiumData{.LastOpenTime = lastOpenTime, .PremiumActived = isActive}));
}

// Does nothing when the button is there, and gives up quietly without a panel or prefab; a later
// reaction tries again.
void PremiumAccountSystem::ShowOfferButton() {
  if (offerButton) return;
  const Ref<TopPanel> panel = TopPanel::Of(_contexts);
  if (!panel || !panel->RightPanel) return;
  const PrefabObject& prefab = _contexts.PrefabManager().ById(Config().GetButtonPrefabId());
  if (!prefab.GameObject) return;
  Node& node = prefab.GameObject->Instantiate(panel->RightPanel.Get());
  for (InjectableBehavour* part : node.GetAllInChildren<InjectableBehavour>(Among::All)) part->Inject(_contexts);
  if (BaseButton* button = node.GetInChildren<BaseButton>(Among::All); button && button->Entity) {
    button->Entity->AddButtonInstance(Ref<Node>(&node));
  }
  offerButton = Ref<Node>(&node);
}

void PremiumAccountSystem::HideOfferButton() {
  if (!offerButton) return;
  if (BaseButton* button = offerButton->GetInChildren<BaseButton>(Among::All); button && button->Entity) {
    // The entity is reached through the node, so it goes before the node.
    button->Entity->Destroy();
  }
  offerButton->Destroy();
  offerButton = nullptr;
}

void PremiumAccountSystem::TimerCompletedForEndOffer() {
  HideOfferButton();
  // The same data again, so that `React` runs, finds the window over and waits for the next one.
  _contexts.playerData.ReplacePremiumData(_contexts.playerData.premiumData().value);
  _contexts.playerData.Save(DataTypes::Resources);
  _timers.Clear();
}

void PremiumAccountSystem::TimerCompletedForNewOffer() {
  // A start of 0 makes the next reaction open a new window through `ShowOffer`.
  ResetData(0, Data().PremiumActived);
  _contexts.playerData.Save(DataTypes::Resources);
  _timers.Clear();
}

void PremiumAccountSystem::TryToShowOfferPopup() {
  CoroutineHelper::Instance().StartRoutine(OfferPopupRoutine(Ref(this)));
}

void PremiumAccountSystem::TryToShowFirstReward() {
  if (_isFirstRewardRoutineRunning) return;
  // Set before the start, so that a routine that ends at once leaves it cleared.
  _isFirstRewardRoutineRunning = true;
  CoroutineHelper::Instance().StartRoutine(FirstRewardRoutine(Ref(this)));
}

void PremiumAccountSystem::TryToShowDailyReward() {
  const PlayerDataContext& player = _contexts.playerData;
  const bool premiumDailyTaken = player.hasPremiumDailyCompleted() && player.premiumDailyCompleted().claimedToday;
  const bool dailyBonusTaken = player.hasDailyBonusClaimed() && player.dailyBonusClaimed().claimedToday;
  if (_isDailyRoutineRunning || premiumDailyTaken || !dailyBonusTaken) return;
  _isDailyRoutineRunning = true;
  CoroutineHelper::Instance().StartRoutine(DailyRewardRoutine(Ref(this)));
}

Routine PremiumAccountSystem::OfferPopupRoutine(Ref<PremiumAccountSystem> self) {
  while (self && self->needToShowOfferPopup) {
    if (!QuietMoment::IsQuiet(self->_contexts)) {
      co_await Seconds{kIdleCheckSeconds};
      continue;
    }
    if (self->Data().PremiumActived) co_return;
    if (!OpenWhenQuiet(self->_contexts, kOfferPopup)) co_return;
    self->needToShowOfferPopup = false;
  }
}

Routine PremiumAccountSystem::FirstRewardRoutine(Ref<PremiumAccountSystem> self) {
  // Opening the popup does not end the loop: it goes on until the gift is marked taken, so a popup
  // closed without taking it is asked for again. A loaded puzzle ends it too, and the cleared flag
  // lets a later reaction start anew.
  while (self) {
    const PlayerDataContext& player = self->_contexts.playerData;
    if (!player.hasPremiumFirstReward() || !player.premiumFirstReward().needToShow) break;
    if (IsPuzzleLoaded()) break;
    if (QuietMoment::IsQuiet(self->_contexts) && !OpenWhenQuiet(self->_contexts, kFirstRewardPopup)) break;
    co_await Seconds{kIdleCheckSeconds};
  }
  if (self) self->_isFirstRewardRoutineRunning = false;
}

Routine PremiumAccountSystem::DailyRewardRoutine(Ref<PremiumAccountSystem> self) {
  while (self) {
    const PlayerDataContext& player = self->_contexts.playerData;
    if (player.hasPremiumDailyCompleted() && player.premiumDailyCompleted().claimedToday) break;
    if (IsPuzzleLoaded()) break;
    if (QuietMoment::IsQuiet(self->_contexts) && !OpenWhenQuiet(self->_contexts, kDailyPopup)) break;
    co_await Seconds{kIdleCheckSeconds};
  }
  if (self) self->_isDailyRoutineRunning = false;
}

}  // namespace ember
