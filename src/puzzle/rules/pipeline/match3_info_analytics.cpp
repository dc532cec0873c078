/*
 * Counts a level's figures in one shared run-local record, which the static calls change in place.
 * Clear has to come before the counting, since the time to the first booster is measured from the
 * start time that it sets.
 */
#include "puzzle/rules/pipeline/match3_info_analytics.h"

#include "foundation/time/server_time.h"
#include "persistence/booster_type.h"
#include "puzzle/board/project.h"

namespace ember {
DateTime Match3InfoAnalytics::Now() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? clock->Now() : DateTime::UtcNow();
}

DateTime Match3InfoAnalytics::DataConst() { return DateTime::UnixEpoch(); }

void Match3InfoAnalytics::Clear() {
  // Saved first, because the assignment below puts every field back to its default, the global
  // start included. A start already set survives; one still at the epoch is replaced by the last
  // call.
  const DateTime globalStart = _figures->_startLevelTimeGlobal;
  *_figures = Figures{};
  _figures->_startLevelTime = Now();
  _figures->_startLevelTimeGlobal = globalStart;
  SetGlobalStartTime();
}

void Match3InfoAnalytics::SetGlobalStartTime() {
  if (_figures->_startLevelTimeGlobal == DataConst()) _figures->_startLevelTimeGlobal = Now();
}

void Match3InfoAnalytics::ResetGlobalStartTime() { _figures->_startLevelTimeGlobal = DataConst(); }

void Match3InfoAnalytics::CountBoosterUsed(BoosterType type) {
  Figures& figures = Get();
  switch (type) {
    case BoosterType::Zivaver:
      ++figures._zivaverUsed;
      break;
    case BoosterType::Sling:
      ++figures._slingUsed;
      break;
    case BoosterType::Glove:
      ++figures._gloveUsed;
      break;
    default:
      break;
  }
  // This runs for a type without a counter too, so such a booster can also fix the time. The cast
  // drops the fraction: 12.9 seconds are stored as 12.
  if (figures._timeTillTirstIngameBooster == 0) {
    const TimeSpan sinceStart = Now() - figures._startLevelTime;
    figures._timeTillTirstIngameBooster = static_cast<int>(sinceStart.TotalSeconds());
  }
}

void Match3InfoAnalytics::CountBoosterPurchased(BoosterType type, int amount) {
  Figures& figures = Get();
  const char* key = nullptr;
  switch (type) {
    case BoosterType::Zivaver:
      figures._zivaverPurchased += amount;
      key = "match3_buy_booster_zivaver";
      break;
    case BoosterType::Sling:
      figures._slingPurchased += amount;
      key = "match3_buy_booster_slingshot";
      break;
    case BoosterType::Glove:
      figures._glovePurchased += amount;
      key = "match3_buy_booster_glove";
      break;
    default:
      // Leaves before the event, since no key was chosen for such a type.
      return;
  }
  Project::VirtualCurrencySpent->Raise(key, amount);
}

}  // namespace ember
