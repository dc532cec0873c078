#include "puzzle/rules/pipeline/match3_info_analytics.h"

#include "foundation/time/server_time.h"

namespace ember {
DateTime Match3InfoAnalytics::Now() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  return clock ? clock->Now() : DateTime::UtcNow();
}

DateTime Match3InfoAnalytics::DataConst() { return DateTime::UnixEpoch(); }

void Match3InfoAnalytics::Clear() {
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

}  // namespace ember
