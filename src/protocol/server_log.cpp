/*
 * Hands each entry to the main thread, where it is stamped, logged and, unless `onlyLog` is set,
 * appended to the shared text.
 */
#include "protocol/server_log.h"

#include <fmt/core.h>

#include "engine/core/date_time.h"
#include "engine/core/engine_log.h"
#include "protocol/main_thread_queue.h"

namespace ember {
namespace {

/// Well below the limit, so that a full log is not moved for every entry.
constexpr std::size_t kLengthAfterTrim = ServerLog::kMaxLength / 4 * 3;

RunLocal<std::string> debugInfo;

// In UTF-8 every byte after a character's first has the form 10xxxxxx.
bool ContinuesCharacter(char byte) { return (byte & 0xC0) == 0x80; }

void Keep(const std::string& entry) {
  std::string& log = *debugInfo;
  log += entry;
  if (log.size() <= ServerLog::kMaxLength) return;
  // At 500,100 bytes the cut falls at 125,100, leaving 375,000. It then moves forward past
  // continuation bytes, so the text never starts inside a character.
  std::size_t cut = log.size() - kLengthAfterTrim;
  while (ContinuesCharacter(log[cut])) ++cut;
  log.erase(0, cut);
}

}  // namespace

void ServerLog::SetMessage(std::string text, bool onlyLog) {
  Service<MainThreadQueue>().Run([text = std::move(text), onlyLog] {
    const std::string entry = fmt::format("{}\n{}\n", DateTime::LocalNow().Format("yyyy-MM-dd HH:mm:ss"), text);
    EngineLog::Message("ServerLogGRPC: " + entry);
    if (onlyLog) return;
    Keep(entry);
    *debugDumped = false;
  });
}

const std::string& ServerLog::getLog() { return *debugInfo; }

}  // namespace ember
