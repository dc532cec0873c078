// The stand-ins of the outside services.
#include <array>

#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "foundation/coroutine_helper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/services/local_social_network.h"
#include "social/services/local_videos.h"
#include "social/services/outside_services.h"
#include "social/services/service_journal.h"

namespace ember {
namespace {

ServiceJournal& Journal() { return Service<ServiceJournal>(); }

class LocalAnalytics final : public AnalyticsService {
 public:
  // Reports an empty text, and not from inside this call, so the caller can finish its own set-up
  // before `done` runs.
  void Start(std::function<void(const std::string&)> done) override {
    CoroutineHelper::Instance().CallAfter(0, [done = std::move(done)] { done({}); });
  }

  void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    Json::Members values;
    for (const AnalyticsParameter& parameter : parameters) {
      // The generic lambda builds the JSON from whichever type the variant holds. A type added to
      // the variant must therefore be one that `Json` can be made from, or this no longer
      // compiles.
      values.push_back({parameter.name, std::visit([](const auto& value) { return Json(value); }, parameter.value)});
    }
    Journal().Record("analytics", name, std::move(values));
  }

  void SetUserProperty(const std::string& name, const std::string& value) override {
    Journal().Record("user_property", name, {{"value", value}});
  }

  void RequestAdvertisingId(std::function<void(const std::string&)> answer) override {
    // Unlike in `Start`, the answer comes before this call returns.
    answer(CurrentPlatform().GetDevice().Facts().uniqueId);
  }
};

/// The key and the token are credentials, and stay out of the journal.
class LocalAttribution final : public AttributionService {
 public:
  // The launch is recorded like any other event, with the application's id as its only value.
  void Start(const std::string& /*developerKey*/, const std::string& appId) override {
    SendEvent("launch", {{"app_id", appId}});
  }

  void SendEvent(const std::string& name, const Values& values) override {
    Json::Members members;
    for (const auto& [key, value] : values) members.push_back({key, value});
    Journal().Record("attribution", name, std::move(members));
  }

  // Only the fact that a token arrived is recorded.
  void SetUninstallToken(const std::string& /*token*/) override { SendEvent("uninstall_token", {}); }
};

// Steps of progress, design events and errors share one channel and differ by the name of the
// record.
class LocalProgression final : public ProgressionService {
 public:
  void SendProgression(Status status, const std::string& mode, const std::string& level) override {
    // The status is used as the index, so the names must keep the order of the enum. A value
    // beyond the table makes `at` throw instead of reading past the end.
    static constexpr std::array kNames{"start", "complete", "fail"};
    Record(kNames.at(static_cast<std::size_t>(status)), {{"mode", mode}, {"level", level}});
  }

  void SendDesign(const std::string& id) override { Record("design", {{"id", id}}); }

  void SendError(Severity severity, const std::string& message) override {
    // Indexed by severity under the same rule: a new severity needs its name here, in the same
    // place.
    static constexpr std::array kNames{"debug", "warning", "error", "critical"};
    Record(kNames.at(static_cast<std::size_t>(severity)), {{"message", message}});
  }

 private:
  static void Record(const char* name, Json::Members values) {
    Journal().Record("progression", name, std::move(values));
  }
};

class LocalCrashes final : public CrashService {
 public:
  void AddBreadcrumb(const std::string& line) override {
    Journal().Record("crashes", "breadcrumb", {{"line", line}});
    // There may be no later.
    Journal().Flush();
  }
};

class LocalNotifications final : public NotificationService {
 public:
  // The reminder is only written down and nothing is shown. The time is recorded as given, without
  // a zone.
  void Schedule(const LocalNotification& notification) override {
    Journal().Record("notifications", "schedule",
                     {{"id", notification.id},
                      {"at", notification.fireTime.Format("yyyy-MM-dd HH:mm:ss")},
                      {"title", notification.title},
                      {"body", notification.body},
                      {"intent", notification.intent}});
  }
  void Cancel(const std::string& id) override { Journal().Record("notifications", "cancel", {{"id", id}}); }
  void DismissDisplayed() override { Journal().Record("notifications", "dismiss", {}); }
  // With this service the game counts as being in the foreground at every moment.
  bool IsGameInForeground() const override { return true; }
};

}  // namespace

// The pointers are filled from the start, which lets callers such as the notifications manager
// dereference them without a test.
OutsideServices::OutsideServices()
    : analytics(std::make_unique<LocalAnalytics>()),
      attribution(std::make_unique<LocalAttribution>()),
      progression(std::make_unique<LocalProgression>()),
      crashes(std::make_unique<LocalCrashes>()),
      notifications(std::make_unique<LocalNotifications>()),
      videos(std::make_unique<LocalVideos>()),
      social(std::make_unique<LocalSocialNetwork>()) {}

}  // namespace ember
