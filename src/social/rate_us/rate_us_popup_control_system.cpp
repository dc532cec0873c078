/*
 * Reacts to changes of the current level and, when the conditions hold, starts a routine that
 * keeps trying to open the popup. The shared pending flag is raised before the routine starts and
 * lowered when it ends, so `React` never has two of them waiting at once.
 */
#include "social/rate_us/rate_us_popup_control_system.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "foundation/coroutine_helper.h"
#include "foundation/time/server_time.h"
#include "social/rate_us/rate_us_popup.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr float kRetrySeconds = 1;

/// Asks again every second until the popup has opened, or is gone.
Routine ShowWhenQuiet(Ref<RateUsPopup> popup, std::shared_ptr<bool> pending, bool firstSessionShow) {
  // Called with true, the routine opens nothing and only lowers the pending flag.
  if (!firstSessionShow) {
    // The reference is tested again after each wait, because the popup may be gone by then.
    while (popup && !popup->firstSessionShowed) {
      if (popup->Entity && QuietMoment::TryOpen(Contexts::sharedInstance(), *popup->Entity)) {
        popup->firstSessionShowed = true;
        popup->rateUsShowed = true;
        break;
      }
      co_await Seconds{kRetrySeconds};
    }
  }
  *pending = false;
}

}  // namespace

RateUsPopupControlSystem::RateUsPopupControlSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()),
      _contexts(contexts),
      rateUsPopup(contexts.HasPopup("RateUsPopup") ? contexts.GetPopup<RateUsPopup>() : nullptr) {}

void RateUsPopupControlSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  PlayerDataContext& player = _contexts.playerData;
  // Reads and clears the flag in one step. Without the recorded level, the first change would pass
  // for a new level.
  if (std::exchange(_skipFirstTimeExecute, false)) {
    if (rateUsPopup && player.hasCurrentMatch3Level()) rateUsPopup->lastLevel = player.currentMatch3Level().value;
    return;
  }
  if (!ServerTime::SharedInstance() || !rateUsPopup || !player.hasCurrentMatch3Level()) return;
  const int level = player.currentMatch3Level().value;
  if (level < kFirstLevel) return;
  rateUsPopup->CheckRatedInfo();
  // Leaving here keeps `lastLevel` as it was, so a level held back by waiting tasks can still
  // qualify at a later change.
  if (rateUsPopup->alreadyRated || _contexts.quests.HasTasksWaiting()) return;
  if (rateUsPopup->rateUsShowed || *_showPending || rateUsPopup->firstSessionShowed) return;
  if (level == rateUsPopup->lastLevel) return;
  *_showPending = true;
  rateUsPopup->lastLevel = level;
  TryToShow(rateUsPopup->firstSessionShowed);
}

void RateUsPopupControlSystem::TryToShow(bool firstSessionShow) {
  CoroutineHelper::Instance().StartRoutine(ShowWhenQuiet(rateUsPopup, _showPending, firstSessionShow));
}

}  // namespace ember
