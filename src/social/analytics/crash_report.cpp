/*
 * Sends each line to the engine log and the crash service, and keeps it in a queue.
 */
#include "social/analytics/crash_report.h"

#include "engine/core/run_local.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

constexpr std::size_t kMaxLines = 200;

RunLocal<std::deque<std::string>> lines;

}  // namespace

void CrashReport::Log(std::string line, LogKind kind) {
  EngineLog::Write({kind, line, {}});
  Service<OutsideServices>().crashes->AddBreadcrumb(line);
  lines->push_back(std::move(line));
  // The 201st line pushes out the oldest, which bounds the memory used.
  if (lines->size() > kMaxLines) lines->pop_front();
}

const std::deque<std::string>& CrashReport::Lines() { return *lines; }

}  // namespace ember
