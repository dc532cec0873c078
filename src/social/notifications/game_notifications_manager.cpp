/*
 * Turns term keys into text, passes reminders on to the notification service and tells analytics
 * what was scheduled or opened. The constructor subscribes to the service's `Opened`, so an
 * opening is heard only once the manager has been made. While there is no analytics manager, the
 * intent of an opened reminder is kept in a static of `FirebaseManager`.
 */
#include "social/notifications/game_notifications_manager.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "social/analytics/firebase_manager.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

NotificationService& Backend() { return *Service<OutsideServices>().notifications; }

}  // namespace

GameNotificationsManager::GameNotificationsManager() {
  // Counted in UTC; each construction overwrites the value stored before.
  const double seconds = (DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds();
  Prefs().SetString(FirebaseManager::kNotificationsStartKey, fmt::to_string(seconds));
  Backend().Opened.Add(this, &GameNotificationsManager::OnOpened);
}

GameNotificationsManager& GameNotificationsManager::Instance() { return Service<GameNotificationsManager>(); }

void GameNotificationsManager::Add(const std::string& id, DateTime fireTime, const std::string& titleKey,
                                   const std::string& bodyKey, const std::string& intent) {
  // The terms are resolved now, so a reminder keeps the language in which it was scheduled.
  const auto text = [](const std::string& key) { return std::string(TextKey{"Local/" + key}.Text()); };
  const LocalNotification notification{id, fireTime, text(titleKey), text(bodyKey), intent};
  Backend().Schedule(notification);
  if (FirebaseManager* analytics = Analytics()) {
    // Without an intent the title stands in, already translated.
    analytics->ScheduleNotification(intent.empty() ? notification.title : intent);
  }
}

void GameNotificationsManager::RemovePending(const std::string& id) { Backend().Cancel(id); }
void GameNotificationsManager::CancelAllDisplayedNotifications() { Backend().DismissDisplayed(); }
bool GameNotificationsManager::InForeground() const { return Backend().IsGameInForeground(); }

void GameNotificationsManager::OnOpened(const std::string& intent) {
  if (FirebaseManager* analytics = Analytics()) {
    analytics->LaunchFromNotification(intent);
  } else {
    *FirebaseManager::LaunchNotificationIntent = intent;
  }
}

}  // namespace ember
