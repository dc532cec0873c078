/// What the game asks of the services that it reports to. Each has a stand-in that only writes to the `ServiceJournal`,
/// so nothing leaves the machine. A real one takes its place in `Service<OutsideServices>()` before the managers are
/// made. All calls and callbacks are on the main thread, and no call fails.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "social/analytics/analytics_parameter.h"
#include "social/services/social_network_service.h"

namespace ember {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Answers later: with an empty text when the service is ready, else with why it is not.
  virtual void Start(std::function<void(const std::string& trouble)> done) = 0;
  virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void RequestAdvertisingId(std::function<void(const std::string& id)> answer) = 0;

  /// Push messaging: the sender of a message, and the token by which this device is addressed.
  Event<const std::string&> MessageReceived;
  Event<const std::string&> TokenReceived;
};

class AttributionService {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;

  virtual ~AttributionService() = default;

  /// Also reports the launch.
  virtual void Start(const std::string& developerKey, const std::string& appId) = 0;
  virtual void SendEvent(const std::string& name, const Values& values) = 0;
  virtual void SetUninstallToken(const std::string& token) = 0;
};

/// The second analytics service, which follows the player through the levels.
class ProgressionService {
 public:
  enum class Status { Start, Complete, Fail };
  enum class Severity { Debug, Warning, Error, Critical };

  virtual ~ProgressionService() = default;

  virtual void SendProgression(Status status, const std::string& mode, const std::string& level) = 0;
  virtual void SendDesign(const std::string& id) = 0;
  virtual void SendError(Severity severity, const std::string& message) = 0;
};

class CrashService {
 public:
  virtual ~CrashService() = default;
  virtual void AddBreadcrumb(const std::string& line) = 0;
};

struct LocalNotification {
  std::string id;
  /// By the device's local clock.
  DateTime fireTime;
  std::string title;
  std::string body;
  /// Comes back when the player opens the game from it.
  std::string intent;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(const std::string& id) = 0;
  virtual void DismissDisplayed() = 0;
  virtual bool IsGameInForeground() const = 0;

  /// With the intent of the notification from which the player has opened the game.
  Event<const std::string&> Opened;
};

/// Rewarded videos. A showing goes opened, started, then ended and rewarded when it was watched to its end, and closed
/// in any case; or it fails, and nothing else is told. The stand-in plays a short placeholder that the player watches
/// to its end or closes.
class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;

  virtual void Start(const std::string& applicationKey) = 0;
  virtual bool IsAvailable() const = 0;
  /// Shows one, for the placement that asks; without a video ready, only `ShowFailed` is told.
  virtual void Show(const std::string& placement) = 0;
  /// The game went into the background, or came back.
  virtual void OnPause(bool isPaused) = 0;

  Event<> Opened;
  Event<> Started;
  Event<> Ended;
  /// With the name of the placement: the player has earned its reward.
  Event<const std::string&> Rewarded;
  Event<> Closed;
  Event<bool> AvailabilityChanged;
  /// With a code and a description.
  Event<int, const std::string&> ShowFailed;
};

struct OutsideServices {
  /// With the stand-ins.
  OutsideServices();

  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<AttributionService> attribution;
  std::unique_ptr<ProgressionService> progression;
  std::unique_ptr<CrashService> crashes;
  std::unique_ptr<NotificationService> notifications;
  std::unique_ptr<RewardedVideoService> videos;
  std::unique_ptr<SocialNetworkService> social;
};

}  // namespace ember
