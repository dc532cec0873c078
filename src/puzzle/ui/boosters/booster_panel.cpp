/*
 * Holds the bar's three buttons and switches between the bar and the cancel panel. OnCreate
 * gathers the buttons into the list that the random pick and the hint clearing walk, so both find
 * nothing before it has run. SwapPanels keeps no flag: it derives the next state from the panel
 * that is active now.
 */
#include "puzzle/ui/boosters/booster_panel.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/boosters/booster_button.h"

namespace ember {

void BoosterPanel::OnCreate() {
  Match3Root::OnCreate();
  // The list holds copies of the references, so a button field assigned later does not reach it.
  _boosterButtons = {slingshotButton, gloveButton, zivaverButton};
}

BoosterButton* BoosterPanel::GetRandomButton() {
  std::vector<BoosterButton*> unlocked;
  for (const Ref<BoosterButton>& button : _boosterButtons) {
    // A button whose Info is not filled yet counts as locked.
    if (button && button->Info && button->Info->IsUnlocked) unlocked.push_back(button.Get());
  }
  if (unlocked.empty()) return nullptr;
  return M3Random::RandomElement(unlocked);
}

bool BoosterPanel::IsActiveBoostersPanel() const { return boostersPanel && boostersPanel->IsActive(); }

void BoosterPanel::ClearBoosterHintAnimations() {
  for (const Ref<BoosterButton>& button : _boosterButtons) {
    if (button) button->KillAnimation();
  }
}

void BoosterPanel::SwapPanels() {
  const bool cancelShown = cancelPanel && cancelPanel->IsActive();
  if (background) background->SetActive(cancelShown);
  if (boostersPanel) boostersPanel->SetActive(cancelShown);
  // Read back from the bar, so a missing bar counts as hidden and brings up the cancel panel. From
  // the cancel state, the bar and background go on, the cancel panel goes off and the cells return
  // to their default layer.
  const bool barShown = boostersPanel && boostersPanel->IsActive();
  if (cancelPanel) cancelPanel->SetActive(!barShown);
  if (cancelPanel && cancelPanel->IsActive()) {
    Slot::UpperAllSlots();
  } else {
    Slot::DefaultAllSlots();
  }
}

void BoosterPanel::CancelBooster() {
  if (RunTimeData) BoosterAssistant().Cancel();
}

void BoosterPanel::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("boostersPanel", boostersPanel);
  fields("background", background);
  fields("cancelPanel", cancelPanel);
  fields("cancelPanelCloseButton", cancelPanelCloseButton);
  fields("slingshotButton", slingshotButton);
  fields("gloveButton", gloveButton);
  fields("zivaverButton", zivaverButton);
  fields.Action("CancelBooster", this, &BoosterPanel::CancelBooster);
}

}  // namespace ember
