/*
 * Runs the menu, from restoring the language to leaving for the town. The view enters itself in
 * the game UI context when it is created and takes itself out when destroyed.
 * `UpdateStartScreenSystem` reaches the view through that entry, so one must be there whenever it
 * reacts. The play button works apart from the view: it files a request for the server's data and
 * has the switcher unload the menu.
 */
#include "app/start/start_screen.h"

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "engine/core/run_local.h"
#include "engine/engine.h"
#include "engine/scene/scene_fields.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "social/services/outside_services.h"
#include "ui/buttons/base_button.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr const char* kLanguageKey = "Language";
constexpr float kShrinkSeconds = 0.5f;

// With five languages a stored 4 is used, while 5, or the -1 of a missing key, is overwritten with
// the index of the current language.
void RestoreLanguage() {
  Localization& localization = Service<Localization>();
  const int stored = Prefs().GetInt(kLanguageKey, -1);
  if (stored >= 0 && stored < std::ssize(localization.Languages())) {
    localization.SetLanguage(stored);
  } else {
    Prefs().SetInt(kLanguageKey, localization.LanguageIndex());
  }
}

}  // namespace

void PlayButton::OnButtonClick() {
  Contexts& contexts = Contexts::sharedInstance();
  // While a request is under way, a press files no second one and just leaves the menu.
  if (!contexts.input.isRequestingData()) {
    // The device's id is the fallback. The social user id takes its place only with a login and a
    // token at hand.
    std::string id = CurrentPlatform().GetDevice().Facts().uniqueId;
    const SocialNetworkService* network = Service<OutsideServices>().social.get();
    if (network && network->IsLoggedIn()) {
      if (const std::optional<SocialAccessToken> token = network->CurrentAccessToken()) id = token->userId;
    }
    contexts.input.CreateEntity().AddRequestDataFromServer(std::move(id));
  }
  // Without a callback, the switcher itself wakes the town and hides the screen.
  contexts.shared.loading().value->Unload(SceneNames::Menu);
}

void PlayButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Button", Button);
}

void PlayButton::OnCreate() { Button->Clicked.Add(this, &PlayButton::OnButtonClick); }

void StartScreen::UpdateButtons() {
  // Switched off only when the shrinking has ended, as it could not be seen otherwise.
  Tweens::Scale(*ConnectToFacebookButton, 0, kShrinkSeconds).Eased(Ease::InBack).WhenDone(this, [this] {
    ConnectToFacebookButton->SetActive(false);
  });
}

void StartScreen::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("PlayButton", PlayButton);
  fields("ConnectToFacebookButton", ConnectToFacebookButton);
}

void StartScreen::OnCreate() {
  Contexts::sharedInstance().gameUI.ReplaceStartScreen(this);
  RestoreLanguage();
}

void StartScreen::OnStart() {
  if (const Ref<MusicPlayer> player = *MusicPlayer::SharedInstance) player->StartAudio();
}

void StartScreen::OnDestroy() {
  GameUIContext& gameUI = Contexts::sharedInstance().gameUI;
  // Another start screen may have taken the entry by now, and that one must stay.
  if (gameUI.hasStartScreen() && gameUI.startScreen().value == this) gameUI.RemoveStartScreen();
}

// Reacts to the login flag being set and being removed, so the connect button can come back after
// a logout.
UpdateStartScreenSystem::UpdateStartScreenSystem(Contexts& contexts)
    : ReactiveSystem(contexts.shared, SharedMatcher::FacebookLoggedIn(), When::EnteredOrLeft), _contexts(contexts) {}

void UpdateStartScreenSystem::React(const EntityList<SharedEntity>&) {
  const StartScreen& screen = *_contexts.gameUI.startScreen().value;
  screen.PlayButton->GetNode().SetActive(true);
  screen.ConnectToFacebookButton->SetActive(!_contexts.shared.isFacebookLoggedIn());
}

}  // namespace ember
