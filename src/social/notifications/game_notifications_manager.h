/// Reminders that the device shows while the game is closed. The manager always exists, and reports to analytics each
/// one that is scheduled or opened.
#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/object.h"

namespace ember {

class GameNotificationsManager final : public Object {
 public:
  GameNotificationsManager();

  static GameNotificationsManager& Instance();

  /// `fireTime` is by the device's local clock. The title and the body are terms below "Local/".
  void Add(const std::string& id, DateTime fireTime, const std::string& titleKey, const std::string& bodyKey,
           const std::string& intent);
  void RemovePending(const std::string& id);
  void CancelAllDisplayedNotifications();

  bool InForeground() const;

 private:
  void OnOpened(const std::string& intent);
};

}  // namespace ember
