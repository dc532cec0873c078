/// Premium: while it is not active, it is offered in windows of `PremiumConfig.TimeOffer` hours, each of which puts a
/// button on the right of the display and opens the offer once; the next window begins `TimeBetweenOffer` hours after
/// the last one began. Once it is active, it hands out its first reward once, and its daily reward each day after the
/// daily bonus has been taken.
///
/// The windows follow the game clock and are kept in `PremiumData.LastOpenTime`, so that a restart resumes them. The
/// popups open by themselves only at a quiet moment in the town.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/routines/routine.h"
#include "engine/scene/node.h"
#include "engine/streams/disposable.h"

namespace ember {

class Contexts;
struct PremiumData;
class PremiumConfig;

class PremiumAccountSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit PremiumAccountSystem(Contexts& contexts);

  void Initialize() override;
  void TearDown() override;

  void ShowOffer();
  void ShowOfferButton();
  void HideOfferButton();
  void TryToShowOfferPopup();
  void TryToShowFirstReward();
  void TryToShowDailyReward();
  void TimerCompletedForEndOffer();
  void TimerCompletedForNewOffer();

  /// The offer's button on the display, while there is one.
  Ref<Node> OfferButton() const { return offerButton; }

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  const PremiumConfig& Config() const;
  PremiumData& Data() const;
  DateTime OfferStart() const;
  void ResetData(double lastOpenTime, bool isActive);
  /// The display's pictures that differ under premium.
  void ApplyPremiumLook() const;
  void WaitUntil(DateTime end, void (PremiumAccountSystem::*completed)());

  static Routine OfferPopupRoutine(Ref<PremiumAccountSystem> self);
  static Routine FirstRewardRoutine(Ref<PremiumAccountSystem> self);
  static Routine DailyRewardRoutine(Ref<PremiumAccountSystem> self);

  Contexts& _contexts;
  bool _isDailyRoutineRunning = false;
  bool _isFirstRewardRoutineRunning = false;
  DisposalBag _timers;
  Ref<Node> offerButton;
  bool needToShowOfferPopup = false;
};

}  // namespace ember
