/*
 * Routes the taps that end a level to the loader, the win screen or the exit popup. Each handler
 * stands alone and keeps no state; what it does depends on the player's current level and lives.
 * The win claim reports tutorial progress first and then hands over to WinScreen, whose coin
 * flight also starts the timed change of scene.
 */
#include "puzzle/ui/popups/return_to_city_button.h"

#include <array>
#include <utility>

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/popups/exit_confirm_popup.h"
#include "puzzle/ui/popups/win_screen.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

/// The tutorial steps that the player's new level completes, by that level.
constexpr std::array<std::pair<int, int>, 6> kTutorialStepOfLevel{
    {{2, 7}, {3, 19}, {4, 21}, {5, 23}, {6, 25}, {7, 27}}};
constexpr int kLastTutorialLevel = 7;
constexpr int kTutorialCompleteStep = -2;

void Leave(const std::string& scene) {
  Contexts& contexts = Contexts::sharedInstance();
  if (contexts.shared.hasLoading()) contexts.shared.loading().value->Unload(scene);
}

}  // namespace

void ReturnToCityButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("ConfirmPopup", ConfirmPopup);
  fields.Action("OnClickReturnToMeta", this, &ReturnToCityButton::OnClickReturnToMeta);
  fields.Action("OnClickLevelCompleted", this, &ReturnToCityButton::OnClickLevelCompleted);
  fields.Action("OnClickExitWithConfirmation", this, &ReturnToCityButton::OnClickExitWithConfirmation);
}

// Hides the button while the player's level is 0 or less.
void ReturnToCityButton::OnCreate() { GetNode().SetActive(Contexts::Match3Level() > 0); }

void ReturnToCityButton::OnClickReturnToMeta() {
  Contexts& contexts = Contexts::sharedInstance();
  // Only a lives count that exists and equals 0 counts as having none; a player without the
  // component may retry.
  const bool hasLives = !contexts.playerData.hasLives() || !(contexts.playerData.lives().value == 0);
  if (hasLives) {
    if (contexts.shared.hasLoading()) contexts.shared.loading().value->Load(SceneNames::Match3, true);
    return;
  }
  Leave(SceneNames::Match3);
  RunTimeData* hub = RunTimeData::SharedInstance();
  if (SessionInfo* session = hub ? hub->Current() : nullptr) session->Rule().ExitFromMatch3();
}

void ReturnToCityButton::OnClickLevelCompleted() {
  const int level = Contexts::Match3Level();
  if (FirebaseManager* analytics = Analytics()) {
    // The level has already moved on when the win is claimed, so the table goes by the new one:
    // reaching level 3 reports step 19. Levels outside the table report nothing.
    for (const auto& [stepLevel, step] : kTutorialStepOfLevel) {
      if (stepLevel == level) analytics->TutorialStep(step);
    }
    // Comes after the level's own step, so reaching level 7 reports 27 and then -2.
    if (level == kLastTutorialLevel) analytics->TutorialStep(kTutorialCompleteStep);
  }
  // On a button that is not inside a win screen, only the analytics are sent.
  if (WinScreen* screen = GetNode().GetInParents<WinScreen>()) {
    screen->FlyCoins();
    // Takes the buttons away once the flight has started, since a second claim would start another
    // flight and another scene change.
    screen->RemoveButtons();
  }
}

void ReturnToCityButton::OnClickExitWithConfirmation() {
  if (!ConfirmPopup) return;
  // Runs the confirmed exit directly, so the popup's node is never switched on.
  if (Contexts::Match3Level() == 1) return ConfirmPopup->OnButtonClick();
  ConfirmPopup->Show();
}

}  // namespace ember
