/*
 * Supplies the pieces from which targeted boosters build their routines: tutorial state, payment,
 * usage counts and the lighting of cells. Apart from the cancel flag the state lives elsewhere, in
 * the runner, the player's data and the level's rule. A booster keeps the list from
 * `LightTargets`, checks the player's choice with `Contains` and hands the same list to
 * `UnlightTargets`.
 */
#include "puzzle/boosters/a_multiple_use_booster.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/data_types.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/tutorial_manager.h"

namespace ember {

bool AMultipleUseBooster::IsTutorialUse() const { return BoosterAssistant().tutorUsage; }

// With `clearFlag` false, `IsTutorialUse` goes on answering true for the rest of the use.
void AMultipleUseBooster::EndTutorialStep(bool clearFlag) {
  TutorialManager().tutorStepIsActive = false;
  if (clearFlag) BoosterAssistant().tutorUsage = false;
}

void AMultipleUseBooster::SpendOne() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // Without booster data nothing is spent and no save is asked for.
  if (!player.hasBoosterData() || !player.boosterData().value) return;
  player.boosterData().value->SpentBooster(Id(), 1);
  // Saved at once, as its purchase is: a game closed before the level ends must not get the booster back.
  player.Save(DataTypes::Resources);
}

// A key that is not in the map yet starts at 0, so its first use makes it 1.
void AMultipleUseBooster::CountUse(const char* key) { ++BoosterAssistant().boostersUsageOnLvlInfo[key]; }

std::vector<Ref<Slot>> AMultipleUseBooster::LightTargets(const std::function<bool(const Slot&)>& accepts) {
  std::vector<Ref<Slot>> targets;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (!slot || (accepts && !accepts(*slot))) continue;
    slot->Highlight();
    targets.emplace_back(slot);
  }
  return targets;
}

void AMultipleUseBooster::UnlightTargets(const std::vector<Ref<Slot>>& targets) {
  for (const Ref<Slot>& slot : targets) {
    // A cell can disappear between lighting and unlighting, so each reference is checked again.
    if (slot) slot->Unlight();
  }
}

bool AMultipleUseBooster::Contains(const std::vector<Ref<Slot>>& targets, const Slot* slot) {
  // Needed because a target that is gone also yields null, and a null `slot` would then count as
  // found.
  if (!slot) return false;
  for (const Ref<Slot>& target : targets) {
    if (target.Get() == slot) return true;
  }
  return false;
}

void AMultipleUseBooster::RaiseMatchDate() {
  // Does nothing when there is no current session.
  if (SessionInfo* session = Current()) ++session->Rule().MatchDate;
}

}  // namespace ember
