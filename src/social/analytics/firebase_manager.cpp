#include "social/analytics/firebase_manager.h"

#include "engine/core/engine_log.h"

namespace ember {

void FirebaseManager::BankOpen(BankOpenType /*entry_source*/) {
  // TODO(#4): report "bank_open".
}

void FirebaseManager::Match3LoadingStart() {
  // TODO(#4): report "match3_level_load_start".
}

void FirebaseManager::SimpleLog(const std::string& eventName, bool /*onlyLog*/) {
  if (!eventName.empty()) EngineLog::Message(eventName);
  // TODO(#4): report the event.
}

}  // namespace ember
