/*
 * Holds the puzzle scene's interface parts for other code and offers developers five shortcuts
 * into a running level. OnCreate prepares the effect colours and hides the loading overlay;
 * OnStart lists the shortcuts on the debug panel. Each shortcut goes through PlayingSession, which
 * looks up the assistants when needed and returns a session only while it is being played, so
 * outside a level they do nothing.
 */
#include "puzzle/ui/hud/info.h"

#include "debug/puzzle/debug_panel.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "puzzle/ui/colors/real_colors.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/popups/advice_popup.h"
#include "puzzle/ui/popups/popup.h"
#include "puzzle/ui/popups/starting_goal_popup.h"
#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"

namespace ember {
namespace {

constexpr int kDebugExtraMoves = 5;
/// The developers' panel shows the level's figures under this heading, blank until a level plays.
constexpr const char* kDebugInfoCategory = "INFO";
constexpr const char* kDebugNoValue = "-";

}  // namespace

void Info::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("loadingUI", loadingUI);
  fields("gameplayUI", gameplayUI);
  fields("LevelAssistant", LevelAssistant);
  fields("SessionAssistant", SessionAssistant);
  fields("CumulitiveUI", CumulitiveUI);
  fields("MoveCounterUI", MoveCounterUI);
  fields("TargetPanel", TargetPanel);
  fields("StartGoalPopup", StartGoalPopup);
  fields("BuyBoosterPopup", BuyBoosterPopup);
  fields("AdvicePopup", AdvicePopup);
  fields("BuyPreboosterPopupMatch3", BuyPreboosterPopupMatch3);
  fields("ZiveduBoosterStart", ZiveduBoosterStart);
  fields("RiddleBoosterStart", RiddleBoosterStart);
  fields("PreboostersStartPosition", PreboostersStartPosition);
  fields("LoopPortal", LoopPortal);
  fields("Localization", Localization);
  fields("BoosterConfirm", BoosterConfirm);
  fields("WarningPopupInst", WarningPopupInst);
  fields("refreshPopup", refreshPopup);
  fields("coinsTopPanelObject", coinsTopPanelObject);
  fields("coinsTopPanelLabel", coinsTopPanelLabel);
  // These are the same five methods that OnStart puts on the panel, so both ways in pass the same
  // guards.
  fields.Action("QuitLevel", this, &Info::QuitLevel);
  fields.Action("FailLevel", this, &Info::FailLevel);
  fields.Action("CompleteLevel", this, &Info::CompleteLevel);
  fields.Action("OutOfMoves", this, &Info::OutOfMoves);
  fields.Action("AddFiveMoves", this, &Info::AddFiveMoves);
}

void Info::OnCreate() {
  RealColors::InitEffectColors();
  // The overlay starts hidden whatever state the scene gave it; ShowLoadingUI brings it up.
  if (loadingUI) loadingUI->SetActive(false);
}

// On start, so that the developers' panel has been made wherever the scene puts it.
void Info::OnStart() {
  DebugPanel::Log("Score", kDebugInfoCategory, kDebugNoValue);
  DebugPanel::Log("Moves", kDebugInfoCategory, kDebugNoValue);
  DebugPanel::AddDelegate(*this, "Quit Level", [this] { QuitLevel(); });
  DebugPanel::AddDelegate(*this, "Fail Level", [this] { FailLevel(); });
  DebugPanel::AddDelegate(*this, "Complete Level", [this] { CompleteLevel(); });
  DebugPanel::AddDelegate(*this, "Out Of Moves", [this] { OutOfMoves(); });
  DebugPanel::AddDelegate(*this, "+5 Moves!", [this] { AddFiveMoves(); });
}

void Info::HideUI() {
  if (loadingUI) loadingUI->SetActive(false);
  if (gameplayUI) gameplayUI->SetActive(false);
}

void Info::ShowGameplayUI() {
  // Shows the display only: a loading overlay that is up is left up.
  if (gameplayUI) gameplayUI->SetActive(true);
}

void Info::ShowLoadingUI() {
  if (loadingUI) loadingUI->SetActive(true);
}

void Info::ShowStartGoalPopup() {
  if (StartGoalPopup) StartGoalPopup->Show();
}

void Info::PlayRefreshPopup() {
  if (!refreshPopup) return;
  // The node is switched on before the timeline plays, and nothing here switches it off
  // afterwards.
  refreshPopup->GetNode().SetActive(true);
  refreshPopup->Play();
}

SessionInfo* Info::PlayingSession() {
  // The scene's author may leave the assistants to the hub.
  if (RunTimeData* hub = RunTimeData::SharedInstance()) {
    // Only empty references are filled, so an assistant set in the scene wins over the hub's.
    // Asking on each call lets a hub that appears later still be found.
    if (!SessionAssistant) SessionAssistant = hub->SessionAssistant;
    if (!LevelAssistant) LevelAssistant = hub->LevelAssistant;
  }
  SessionInfo* session = SessionAssistant ? SessionAssistant->CurrentSession() : nullptr;
  // Null covers no assistant, no session and a session that is not playing, so callers need just
  // one check.
  return session && session->IsPlaying ? session : nullptr;
}

void Info::QuitLevel() {
  // A session can only have come through SessionAssistant, so the reference is set here.
  if (PlayingSession()) SessionAssistant->Quit();
}

void Info::FailLevel() {
  SessionInfo* session = PlayingSession();
  // In any other mode the request is dropped, not kept for later.
  if (session && session->Rule().Mode == PlayingMode::Wait) session->Rule().Fail();
}

void Info::CompleteLevel() {
  SessionInfo* session = PlayingSession();
  if (!session || session->Rule().Mode != PlayingMode::Wait) return;
  // Raised before Complete, so that completion finds the score already there.
  session->ReachTheThiedStar();
  session->Rule().Complete();
}

void Info::OutOfMoves() {
  // Unlike failing and completing, this does not ask whether the rule is waiting.
  if (SessionInfo* session = PlayingSession()) session->Rule().NoMoves();
}

void Info::AddFiveMoves() {
  SessionInfo* session = PlayingSession();
  if (!session) return;
  // The extra moves go into the level design's own count, so 12 becomes 17, and the label is then
  // given the new total, not the difference. Without a counter the moves are still added.
  session->Design().movesCount += kDebugExtraMoves;
  if (MoveCounterUI) MoveCounterUI->SetAmount(session->Design().movesCount, session->IsEndlessMoves);
}

}  // namespace ember
