/*
 * Carries out the player's choice to leave a running level, and words the question by whether
 * leaving costs a life. OnShow picks the text and the heart's mark at each show. OnButtonClick
 * reports the failed level, settles the boosters, ends the session through its rule and asks the
 * loader to unload the puzzle scene. The usage counts it completes at the end live in the booster
 * assistant of the shared RunTimeData, which the lose screen writes to as well.
 */
#include "puzzle/ui/popups/exit_confirm_popup.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/m3_controller.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "social/analytics/firebase_manager.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr int kLivesOfALeftLevel = 1;
constexpr const char* kMovesUsageKey = "Moves";
constexpr const char* kAnyBoosterUsageKey = "AnyBoosterUsed";

/// What the level's result reports of boosters: whether any was used, and the moves made.
void NoteBoosterUsage(ember::RunTimeData& hub, const SessionInfo* session) {
  if (!hub.BoosterAssistant) return;
  std::map<std::string, int>& usage = hub.BoosterAssistant->boostersUsageOnLvlInfo;
  // Taken before the two keys below are written, so that 12 moves just noted do not pass for a
  // used booster. Entries at 0 do not count, but the lose screen's entry for bought moves does.
  const bool anyUsed = std::ranges::any_of(usage, [](const auto& entry) { return entry.second > 0; });
  usage[kMovesUsageKey] = session ? session->MovesMade : 0;
  usage[kAnyBoosterUsageKey] = anyUsed ? 1 : 0;
}

}  // namespace

void ExitConfirmPopup::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("Localization", Localization);
  fields("Title", Title);
  fields("Description", Description);
  fields("ButtonText", ButtonText);
  fields("LifeCost", LifeCost);
  fields("EndlessSign", EndlessSign);
  fields.Action("OnButtonClick", this, &ExitConfirmPopup::OnButtonClick);
  fields.Action("OnCancelClick", this, &ExitConfirmPopup::OnCancelClick);
}

// Must work without a preceding OnShow: on the first level ReturnToCityButton calls it directly
// and the popup is never shown.
void ExitConfirmPopup::OnButtonClick() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  Contexts& contexts = Contexts::sharedInstance();
  if (RunTimeData.Get()) RunTimeData->LevelFailAnalytic(kLivesOfALeftLevel);
  contexts.playerData.boosterData().value->SubtractTempBoosterRemain();
  if (SessionInfo* session = Current()) session->Rule().ExitFromMatch3();
  if (FirebaseManager* analytics = Analytics()) analytics->Match3Quit("exit_popup");
  if (contexts.shared.hasLoading()) contexts.shared.loading().value->Unload(SceneNames::Match3);
  if (RunTimeData.Get()) NoteBoosterUsage(*RunTimeData, Current());
}

// Runs before the node is switched on, so the right wording is there from the start. Both signs
// are set each time, since endless lives may begin or end between two shows.
void ExitConfirmPopup::OnShow() {
  const bool costsALife = !M3Controller::PlaysOnEndlessLives();
  if (LifeCost) LifeCost->SetActive(costsALife);
  if (EndlessSign) EndlessSign->SetActive(!costsALife);
  if (!Description) return;
  // Only the key is changed and the text component looks up the words; a description without that
  // component keeps the text it has.
  if (LocalizedText* text = Description->GetNode().Get<LocalizedText>()) {
    text->SetKey(costsALife ? kBodyKey : kEndlessLivesBodyKey);
  }
}

void ExitConfirmPopup::OnCancelClick() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  Hide();
}

}  // namespace ember
