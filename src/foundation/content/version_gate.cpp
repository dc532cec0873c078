// The half of `ContentUpdater` that tests the app's version.

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/engine.h"
#include "foundation/bundles/version_xyz.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/content_updater.h"
#include "foundation/content/update_texts.h"
#include "foundation/coroutine_helper.h"
#include "foundation/web/http.h"
#include "persistence/network_helper.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

constexpr float kRetestSeconds = 0.5f;
constexpr float kTermsPollSeconds = 0.5f;
constexpr float kPopupPollSeconds = 1;

// A required version that cannot be parsed counts as met, so a bad value from the server does not
// bring up a box that the player cannot close.
bool IsAppOlderThan(const std::string& requiredVersion) {
  try {
    return VersionXYZ(requiredVersion).IsDominates(VersionXYZ(Engine::Current().Settings().appVersion));
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The required version is passed over: {}", error.what()));
    return false;
  }
}

bool IsAnyPopupOpen() {
  GameUIContext& gameUI = Contexts::sharedInstance().gameUI;
  return !gameUI.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open())).Entities().IsEmpty();
}

void OpenStorePage() {
  CurrentPlatform().GetDevice().OpenAddress("market://details?id=" + Engine::Current().Settings().appId);
}

/// False when the active scene has no box.
bool ShowRequiredUpdate() {
  return MessageBoxPopup::ShowMessage(UpdateText("required_update_title", "GUI"),
                                      UpdateText("required_update_body", "GUI"),
                                      UpdateText("required_update_button", "GUI"), &OpenStorePage, false);
}

}  // namespace

void ContentUpdater::VersionInfo::Describe(Fields& fields) {
  fields("version_in_store", version_in_store);
  fields("required_version", required_version);
}

void ContentUpdater::TestVersion(std::function<void(bool)> action, bool waitForMain) {
  // The flag is written before the callback runs, so a callback that starts another test does not
  // have its result overwritten by this one.
  const auto conclude = [action = std::move(action)](bool isAnswered) {
    *_needVersionTest = !isAnswered;
    if (action) Guard("the version test's callback", [&] { action(isAnswered); });
  };
  const auto onAnswer = [conclude, waitForMain](const VersionInfo& info) {
    // Only the required version is compared, but an answer that lacks either field counts as no
    // answer and is asked for again.
    const bool isUsable = info.required_version && info.version_in_store;
    // The callback runs before the demand is recorded below, so it learns that an answer came, not
    // yet what it demands.
    conclude(isUsable);
    if (!isUsable || !IsAppOlderThan(*info.required_version)) return;
    *_needVersionUpdate = true;
    CoroutineHelper::Instance().StartRoutine(UpdatePopupCoroutine(waitForMain));
  };

  *_needVersionTest = false;
  // Here the callback is called before `TestVersion` returns, and the flag stays set for
  // `UpdateCoroutine` to try again.
  if (!IsNetworkReachable()) return conclude(false);
  NetworkHelper::GetCDNData<VersionInfo>(
      ContentPaths::GetSettingCDN() + "version.api", onAnswer, [conclude](const std::string&) { conclude(false); },
      waitForMain);
}

// This does not make the first test; it repeats one that failed, wherever that was started. A
// usable answer does not end the loop, only a demand for an update does, so a later failed test is
// picked up too. While a test is under way the flag is false, which keeps a second one from being
// started here.
Routine ContentUpdater::UpdateCoroutine() {
  do {
    co_await Seconds{kRetestSeconds};
    if (*_needVersionTest) TestVersion({}, true);
  } while (!*_needVersionUpdate);
}

Routine ContentUpdater::UpdatePopupCoroutine(bool waitForMain) {
  const auto mayShow = [waitForMain] {
    return (!waitForMain || Scenes().Active().Name() == "main") && !IsAnyPopupOpen() && !MessageBoxPopup::IsActive();
  };
  // Every failed condition starts the round again, with its wait and the check of the terms, and
  // nothing is awaited between the last check and the box. With the terms accepted and another
  // popup that closes after 2.5 seconds, the tries at about 1 and 2 seconds fail and the one at 3
  // can show the box.
  do {
    co_await Seconds{kPopupPollSeconds};
    while (Prefs().GetInt(PlayerDataContext::TermsKey) == 0) co_await Seconds{kTermsPollSeconds};
  } while (!mayShow() || !ShowRequiredUpdate());
  EngineLog::Message("Requided Update Version Popup");
}

}  // namespace ember
