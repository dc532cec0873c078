/*
 * Forwards level progress, design events and troubles straight to the progression service. The
 * class keeps no state and tests no readiness or developer flag, so each call reaches the backend.
 */
#include "social/analytics/game_analytics_manager.h"

#include "engine/core/run_local.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

using Severity = ProgressionService::Severity;
using Status = ProgressionService::Status;

// The progression service must be set in OutsideServices before the first call, as the pointer is
// dereferenced untested.
ProgressionService& Backend() { return *Service<OutsideServices>().progression; }

// Level 7 when won goes out as Complete, "Match3", "7".
void SendLevel(Status status, int level) { Backend().SendProgression(status, "Match3", std::to_string(level)); }

}  // namespace

void GameAnalyticsManager::StartMatch3Level(int level) { SendLevel(Status::Start, level); }
void GameAnalyticsManager::CompleteMatch3Level(int level) { SendLevel(Status::Complete, level); }
void GameAnalyticsManager::FailMatch3Level(int level) { SendLevel(Status::Fail, level); }

void GameAnalyticsManager::SimpleLog(const std::string& param) { Backend().SendDesign(param); }

void GameAnalyticsManager::Send(const std::string& id) { Backend().SendError(Severity::Debug, id); }
void GameAnalyticsManager::SendWarning(const std::string& id) { Backend().SendError(Severity::Warning, id); }
void GameAnalyticsManager::SendError(const std::string& id) { Backend().SendError(Severity::Error, id); }
void GameAnalyticsManager::SendCritical(const std::string& id) { Backend().SendError(Severity::Critical, id); }

}  // namespace ember
