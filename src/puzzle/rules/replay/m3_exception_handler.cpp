/*
 * Turns an error line in the engine's log into a single report to the server. HandleLog does the
 * filtering: it drops lines that are not errors, then errors that come while there is no
 * recording, then known issues, and hands the rest to SendOnServer with the shortened trace and
 * the recording's text. OnCreate attaches the listener, and SendOnServer or OnDestroy detaches it.
 */
#include "puzzle/rules/replay/m3_exception_handler.h"

#include <utility>
#include <vector>

#include "debug/report/report_text.h"
#include "ecs/contexts.h"
#include "engine/core/engine_log.h"
#include "engine/data/record.h"
#include "protocol/server_requests.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/rules/replay/replay_manager.h"

namespace ember {
namespace {

struct KnownIssue {
  std::string messageStart;
  /// Parts of a stack trace; with none, the message alone makes the issue known.
  std::vector<std::string> fragments;
};

/// A text that is torn down with its scene may follow a reference to a mesh that has gone first, which does no harm.
const std::vector<KnownIssue>& KnownIssues() {
  static const std::vector<KnownIssue> issues{
      {"NullReferenceException: Object reference not set to an instance of an object", {"Text::OnDestroy"}}};
  return issues;
}

std::string DescribeDevice() { return DeviceReportLines() + Contexts::sharedInstance().GameLogs; }

}  // namespace

std::string M3ExceptionHandler::CompactStackTrace(const std::string& stackTrace) {
  // The qualified name picks the free function; unqualified, the call would find this method again
  // and never return.
  return ember::CompactStackTrace(stackTrace);
}

bool M3ExceptionHandler::IsKnownIssue(const std::string& condition, const std::string& stackTrace) {
  for (const KnownIssue& issue : KnownIssues()) {
    if (!condition.starts_with(issue.messageStart)) continue;
    if (issue.fragments.empty()) return true;
    for (const std::string& fragment : issue.fragments) {
      if (stackTrace.find(fragment) != std::string::npos) return true;
    }
    // The first entry whose message matches decides and later ones are not tried, so a further
    // harmless trace for the same message belongs in that entry's fragments, not in a new entry.
    return false;
  }
  return false;
}

void M3ExceptionHandler::SendOnServer(const std::string& error, const std::string& stackTrace,
                                      const std::string& currentRecord) {
  EngineLog::Written().Remove(this, &M3ExceptionHandler::HandleLog);
  ServerRequests::SendLog(
      {.error = error, .stackTrace = stackTrace, .replay = currentRecord, .common = DescribeDevice()},
      [] { EngineLog::Message("Replay was delivered on server"); }, {});
}

void M3ExceptionHandler::Describe(Fields& /*fields*/) {}

void M3ExceptionHandler::OnCreate() {
  Match3Root::OnCreate();
  EngineLog::Written().Add(this, &M3ExceptionHandler::HandleLog);
}

void M3ExceptionHandler::OnDestroy() {
  // After a report this is a second removal, since SendOnServer has already detached the listener.
  EngineLog::Written().Remove(this, &M3ExceptionHandler::HandleLog);
  Match3Root::OnDestroy();
}

void M3ExceptionHandler::HandleLog(const LogLine& line) {
  if (!line.IsError()) return;
  const ember::ReplayManager* replays = RunTimeData ? RunTimeData->ReplayManager.Get() : nullptr;
  const std::string record = replays ? replays->GetCurrentRecord() : std::string();
  if (record.empty()) return;

  const std::string stackTrace = line.place.empty() ? CurrentCallStack() : line.place;
  const std::string compact = CompactStackTrace(stackTrace);
  // The full trace is searched, because the shortened one may have lost the part that a fragment
  // names.
  if (!IsKnownIssue(line.text, stackTrace)) SendOnServer(line.text, compact, record);
}

}  // namespace ember
