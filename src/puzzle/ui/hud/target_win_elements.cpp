/*
 * Shows a goal's number or, once it is met, the check mark in its place. The state lives in the
 * scene itself: SetCompleted switches the nodes and IsCompleted reads the mark back.
 */
#include "puzzle/ui/hud/target_win_elements.h"

#include <fmt/format.h>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void TargetWinElements::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("counter", counter);
  fields("checkMark", checkMark);
  fields("completeGoalParticle", completeGoalParticle);
}

void TargetWinElements::ShowValue(int value, int /*maxValue*/) { counter->text = std::to_string(value); }

void TargetWinElementsOnField::ShowValue(int value, int maxValue) {
  // With 4 left of 10 this reads 6/10.
  counter->text = fmt::format("{}/{}", maxValue - value, maxValue);
}

// A look without a check mark answers false, even after SetCompleted(true).
bool TargetWinElements::IsCompleted() const { return checkMark && checkMark->IsActiveSelf(); }

void TargetWinElements::SetCompleted(bool isCompleted) {
  if (checkMark) checkMark->SetActive(isCompleted);
  if (counter) counter->GetNode().SetActive(!isCompleted);
}

void TargetWinElements::CompleteGoalParticlePlay() {
  if (completeGoalParticle) completeGoalParticle->SetActive(true);
}

void TargetWinElements::ChangeCounterMode() { GetNode().SetActive(false); }

}  // namespace ember
