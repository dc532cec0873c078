/*
 * Runs the start screen as a chain in which each stage starts the next from its callback. `Pause`
 * freezes the intro and springs up the bar, then come the wait for the terms, the content update
 * and the loading of the scenes. When the bar has shrunk away, the play button is either pressed
 * from code or the intro runs on. Both the update and the loading report through `ShowProgress`,
 * so the one bar serves them in turn. Stages that can outlast the screen hold a `Ref` to it and
 * test that before each use.
 */
#include "ui/start/menu_buttons_controller.h"

#include <fmt/core.h>

#include "app/loading/scenes_loader_main.h"
#include "app/start/start_screen.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/assets/preferences.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/content/content_updater.h"
#include "foundation/content/update_texts.h"
#include "foundation/coroutine_helper.h"
#include "foundation/time/server_time.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/analytics/firebase_manager.h"
#include "social/network/facebook_manager.h"
#include "ui/settings/language_swich_popup.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr const char* kFirstOpenDateKey = "FirstOpenDate";
constexpr const char* kRegistrationTimeKey = "RegistrationTimeSeconds";
constexpr float kScaleSeconds = 0.5f;
constexpr float kTermsPollSeconds = 0.5f;
constexpr float kFullBarSeconds = 1;
constexpr float kFirstSceneProgress = 0.05f;

bool AreTermsAccepted() { return Prefs().GetInt(PlayerDataContext::TermsKey) != 0; }

Tween SpringUp(Node& node) {
  node.SetLocalScale(0);
  node.SetActive(true);
  return Tweens::Scale(node, 1, kScaleSeconds).Eased(Ease::OutBack);
}

void ReportStep(LoadingParametrs step) {
  if (FirebaseManager* analytics = Analytics()) analytics->LoadingGameStep(step);
}

// Each stamp is written only while its key is missing, so later starts leave it as it was. They
// can't be compared directly: the first counts days of server time from `ServerTime::Epoch`, the
// second seconds of the device's local clock from the Unix epoch.
void RecordFirstStart() {
  if (!Prefs().HasKey(kFirstOpenDateKey)) {
    const TimeSpan sinceEpoch = ServerTime::SharedInstance()->Now() - ServerTime::Epoch;
    Prefs().SetString(kFirstOpenDateKey, fmt::format("{}", sinceEpoch.TotalDays()));
  }

  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.HasKey(kRegistrationTimeKey)) return player.MigrateKeyString(kRegistrationTimeKey);
  const TimeSpan sinceEpoch = DateTime::LocalNow() - DateTime::UnixEpoch();
  player.SetStringValue(kRegistrationTimeKey, fmt::format("{}", sinceEpoch.TotalSeconds()));
}

}  // namespace

void MenuButtonsController::Pause() {
  // Speed 0 holds the timeline where it is; `LeaveProgressBar` sets it going again.
  _playableDirector->speed = 0;
  // The chain ends here when the app itself must be updated: the intro stays held, and no bar or
  // loading follows.
  if (*ContentUpdater::_needVersionUpdate) return AskForTerms();

  _progressFill->fillAmount = 0;
  _percentText->text = UpdateText("server_waiting", "updates");
  // Loading waits for the spring to finish, so the bar is at full size before anything moves it.
  SpringUp(*_progressBar).WhenDone(this, [this] { LoadScenes(); });
}

void MenuButtonsController::LoadingProgress(const std::string& module, float progress) {
  ShowProgress(progress, module + " ");
}

void MenuButtonsController::StepLoading(int index, const std::string& /*debug*/) {
  // Both numbers become floats before the division, since whole numbers would give 0 until the
  // last scene. Index 2 of 8 scenes shows 25%.
  ShowProgress(static_cast<float>(index) / static_cast<float>(_scenesLoader->GetScenesCount()));
}

void MenuButtonsController::ShowButtons() {
  const Contexts& contexts = Contexts::sharedInstance();
  SpringUp(*_playButton);
  if (contexts.shared.isFacebookLoggedIn()) {
    _facebookButtons->SetActive(false);
  } else {
    SpringUp(*_facebookButtons);
  }
  _gift->SetActive(!contexts.playerData.isFacebookLoginReward());
}

void MenuButtonsController::OpenStore() {
  CurrentPlatform().GetDevice().OpenAddress("market://details?id=" + Engine::Current().Settings().appId);
}

void MenuButtonsController::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_playableDirector", _playableDirector);
  fields("_progressBar", _progressBar);
  fields("_progressFill", _progressFill);
  fields("_playButton", _playButton);
  fields("_facebookButtons", _facebookButtons);
  fields("_gift", _gift);
  fields("_percentText", _percentText);
  fields("_scenesLoader", _scenesLoader);
  fields("_contentUpdater", _contentUpdater);
  fields("terms", terms);
  fields("skipMenuButtons", skipMenuButtons);
  fields.Action("Pause", this, &MenuButtonsController::Pause);
  fields.Action("ShowButtons", this, &MenuButtonsController::ShowButtons);
  fields.Action("OpenStore", this, &MenuButtonsController::OpenStore);
}

void MenuButtonsController::OnStart() { LanguageSwichPopup::OnLanguageChanged->Raise(); }

void MenuButtonsController::LoadScenes() {
  RecordFirstStart();
  AskForTerms();
  // The routine runs on the shared helper rather than on this node, so it can go on after the
  // screen is gone.
  CoroutineHelper::Instance().StartRoutine(WaitTerms(this));
}

// Static, with the `Ref` taken by value, so that the routine's frame keeps its own handle instead
// of a bare `this`. Terms that were accepted earlier skip the loop, and the update starts without
// a wait; otherwise an acceptance is noticed within about half a second.
Routine MenuButtonsController::WaitTerms(Ref<MenuButtonsController> self) {
  while (!AreTermsAccepted()) co_await Seconds{kTermsPollSeconds};
  if (self) self->UpdateContent();
}

void MenuButtonsController::UpdateContent() {
  // The updater and the loader outlive this screen.
  const Ref<MenuButtonsController> self = this;
  _contentUpdater->InitializeRequest(
      [self] {
        if (self) self->NeedDownLoad();
      },
      [self](const std::string& module, float progress) {
        if (self) self->LoadingProgress(module, progress);
      });
}

void MenuButtonsController::StartLoadingProcess() {
  if (FirebaseManager* analytics = Analytics()) analytics->LoadingGameStart();
  ReportStep(LoadingParametrs::ProgressBarStart);
  // Sets the bar back to 5% after the content update, which may have left it full, so that the
  // loading begins with a small visible share.
  ShowProgress(kFirstSceneProgress);

  const Ref<MenuButtonsController> self = this;
  _scenesLoader->LoadScenesNoAsync(
      [self] {
        if (self) self->OnCompleteLoading();
      },
      [self](int index, const std::string& debug) {
        if (self) self->StepLoading(index, debug);
      });
}

void MenuButtonsController::OnCompleteLoading() {
  ReportStep(LoadingParametrs::ProgressBarEnd);
  ShowProgress(1);
  FacebookManager::LockNeedSaveCheck();
  // The full bar stands for one second and then shrinks for half a second, so the next stage comes
  // about 1.5 seconds after the loading ends.
  Tweens::Scale(*_progressBar, 0, kScaleSeconds).Delayed(kFullBarSeconds).WhenDone(this, [this] {
    LeaveProgressBar();
  });
}

void MenuButtonsController::LeaveProgressBar() {
  _progressBar->SetActive(false);
  ReportStep(LoadingParametrs::MetaLoading);
  if (skipMenuButtons) {
    // Goes through the button's own click handler, so skipping the menu takes the same way as a
    // tap. The intro stays held in this case.
    _playButton->Require<PlayButton>().OnButtonClick();
  } else {
    _playableDirector->speed = 1;
  }
}

void MenuButtonsController::AskForTerms() {
  if (!AreTermsAccepted()) terms->SetActive(true);
}

void MenuButtonsController::ShowProgress(float progress, const std::string& prefix) {
  _progressFill->fillAmount = Clamp01(progress);
  // Read back from the clamped fill, so the text never leaves 0 to 100: a progress of 1.2 shows
  // 100%. The cast cuts the fraction off, so 0.999 still shows 99%.
  _percentText->text = fmt::format("{}{}%", prefix, static_cast<int>(_progressFill->fillAmount * 100));
}

// Does not call the menu: `WaitTerms` polls the preference and goes on by itself once it is set.
void TermsPopup::OnClickAccept() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  Contexts::sharedInstance().SaveTerms();
  GetNode().SetActive(false);
}

void TermsPopup::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields.Action("OnClickAccept", this, &TermsPopup::OnClickAccept);
}

}  // namespace ember
