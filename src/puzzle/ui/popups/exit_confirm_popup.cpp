#include "puzzle/ui/popups/exit_confirm_popup.h"

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "social/analytics/firebase_manager.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

constexpr int kLivesOfALeftLevel = 1;

}  // namespace

void ExitConfirmPopup::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("Localization", Localization);
  fields("Title", Title);
  fields("Description", Description);
  fields("ButtonText", ButtonText);
  fields.Action("OnButtonClick", this, &ExitConfirmPopup::OnButtonClick);
  fields.Action("OnCancelClick", this, &ExitConfirmPopup::OnCancelClick);
}

void ExitConfirmPopup::OnButtonClick() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  Contexts& contexts = Contexts::sharedInstance();
  if (RunTimeData.Get()) RunTimeData->LevelFailAnalytic(kLivesOfALeftLevel);
  contexts.playerData.boosterData().value->SubtractTempBoosterRemain();
  if (SessionInfo* session = Current()) session->Rule().ExitFromMatch3();
  if (FirebaseManager* analytics = Analytics()) analytics->Match3Quit("exit_popup");
  if (contexts.shared.hasLoading()) contexts.shared.loading().value->Unload(SceneNames::Match3);
  // TODO(#7): note in the booster runner's table of this level whether any booster was used, and the moves made.
}

void ExitConfirmPopup::OnCancelClick() {
  MusicPlayer::Play(MusicPlayer::buttonTapKey);
  Hide();
}

}  // namespace ember
