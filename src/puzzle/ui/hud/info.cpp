#include "puzzle/ui/hud/info.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/colors/real_colors.h"
#include "puzzle/ui/hud/move_counter_ui.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/popups/advice_popup.h"
#include "puzzle/ui/popups/popup.h"
#include "puzzle/ui/popups/starting_goal_popup.h"

namespace ember {
void Info::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("loadingUI", loadingUI);
  fields("gameplayUI", gameplayUI);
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
}

void Info::OnCreate() {
  RealColors::InitEffectColors();
  if (loadingUI) loadingUI->SetActive(false);
}

void Info::HideUI() {
  if (loadingUI) loadingUI->SetActive(false);
  if (gameplayUI) gameplayUI->SetActive(false);
}

void Info::ShowGameplayUI() {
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
  refreshPopup->GetNode().SetActive(true);
  refreshPopup->Play();
}

}  // namespace ember
