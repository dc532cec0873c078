#include "economy/free_coins/free_daily_coins_cooldown_system.h"

#include "app/loading/scene_names.h"
#include "economy/free_coins/free_coins_notification_animator.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/routines/waits.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_image.h"
#include "foundation/coroutine_helper.h"
#include "foundation/time/server_time.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

constexpr DateTime kIdle = FreeDailyCoinsCooldownComponent::DataConst;
constexpr float kPollSeconds = 1;
/// How long before it shows the notice's pictures are asked for: time enough for their page to be brought in.
constexpr float kForesightSeconds = 0.1f;

}  // namespace

FreeDailyCoinsCooldownSystem::FreeDailyCoinsCooldownSystem(Contexts& contexts)
    : GameDayCooldownSystem(contexts, PlayerDataMatcher::DailyBonusIndex()) {
  Watch(PlayerDataMatcher::FreeDailyCoinsClaimed());
}

void FreeDailyCoinsCooldownSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  if (!player.hasFreeDailyCoinsCooldown()) player.ReplaceFreeDailyCoinsCooldown(kIdle);
  if (!player.hasFreeDailyCoinsClaimed()) player.ReplaceFreeDailyCoinsClaimed(false);
}

DateTime FreeDailyCoinsCooldownSystem::CalculateResetTime() const {
  return ResetTime(DateTime::LocalNow(), ServerTime::SharedInstance()->Now(), 0);
}

bool FreeDailyCoinsCooldownSystem::CanShow() const {
  const PlayerDataContext& player = _contexts.playerData;
  const bool claimed = player.hasFreeDailyCoinsClaimed() && player.freeDailyCoinsClaimed().claimedToday;
  return !claimed && Contexts::Match3Level() > _levelsNeedToShow;
}

DateTime& FreeDailyCoinsCooldownSystem::EtaTime() const {
  return _contexts.playerData.freeDailyCoinsCooldown().etaTime;
}

FreeCoinsNotificationAnimator* FreeDailyCoinsCooldownSystem::Animator() {
  if (!_notificationAnimatorScript && _contexts.gameUI.hasGameUIView() && _contexts.gameUI.gameUIView().value) {
    _notificationAnimatorScript =
        _contexts.gameUI.gameUIView().value->GetNode().GetInChildren<FreeCoinsNotificationAnimator>(Among::All);
  }
  return _notificationAnimatorScript.Get();
}

void FreeDailyCoinsCooldownSystem::React(const EntityList<PlayerDataEntity>&) {
  if (!ServerTime::SharedInstance()) return;
  PlayerDataContext& player = _contexts.playerData;
  if (!player.hasFreeDailyCoinsCooldown() || !player.hasFreeDailyCoinsClaimed()) return;
  if (EtaTime() == kIdle) {
    // The offer is open already: a new player's, or one that its reset opened. A claim that comes before the next
    // reset is set stays a claim.
    EtaTime() = CalculateResetTime();
    player.Save(DataTypes::Resources);
    StartTicking();
  } else if (EtaTime() < ServerTime::SharedInstance()->Now()) {
    TimerCompleted();
  } else {
    // A notice that still applies comes back with the show routine below.
    if (FreeCoinsNotificationAnimator* animator = Animator()) animator->StopAnimation();
    StartTicking();
  }
  if (!_showCoroutineStarted && CanShow()) TryToShow();
}

void FreeDailyCoinsCooldownSystem::TimerCompleted() {
  // The offer opens again; the next reset is set by the next change of the daily bonus's day, or the next start.
  EtaTime() = kIdle;
  _contexts.playerData.freeDailyCoinsClaimed().claimedToday = false;
  _contexts.playerData.Save(DataTypes::Resources);
  StopTicking();
}

void FreeDailyCoinsCooldownSystem::TryToShow() {
  _showCoroutineStarted = true;
  CoroutineHelper::Instance().StartRoutine(ShowWhenQuiet(this));
}

Routine FreeDailyCoinsCooldownSystem::ShowWhenQuiet(Ref<FreeDailyCoinsCooldownSystem> self) {
  bool isForeseen = false;
  while (self) {
    FreeCoinsNotificationAnimator* animator = self->Animator();
    if (!animator || animator->IsPlaying() || !self->CanShow()) break;
    if (self->IsTownBusy()) {
      isForeseen = false;
      co_await Seconds{kPollSeconds};
      continue;
    }
    if (Scenes().Find(SceneNames::Match3)) break;
    // The notice springs up without warning: its page is asked for a moment ahead, or its first sight would load it.
    if (!isForeseen) {
      ForeseeImagesUnder(animator->GetNode());
      isForeseen = true;
      co_await Seconds{kForesightSeconds};
      continue;
    }
    animator->PlayAnimation();
    break;
  }
  if (self) self->_showCoroutineStarted = false;
}

}  // namespace ember
