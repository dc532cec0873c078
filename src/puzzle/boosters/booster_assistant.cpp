/*
 * Takes a button's booster from template to finished use, and holds the flags that the booster and
 * the level rule share. `Run` makes the object, starts its routine and waits for it; the booster
 * reports back through `BoosterConfirmed`, which closes the period in which `CancelWhileWaiting`
 * works. A cancel only sets a flag on the booster, whose own routine has to notice it and wind up.
 */
#include "puzzle/boosters/booster_assistant.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/boosters/a_multiple_use_booster.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_panel.h"

namespace ember {

void BoosterAssistant::OnCreate() {
  Match3Root::OnCreate();
  // `emplace` leaves a count that already exists as it is.
  for (const char* key : kUsageKeys) boostersUsageOnLvlInfo.emplace(key, 0);
}

void BoosterAssistant::OnAdditionalValidate() {
  const Scene* scene = GetNode().GetScene();
  if (!BoosterPanel && scene) BoosterPanel = scene->FindFirst<ember::BoosterPanel>(Among::All);
}

Routine BoosterAssistant::Run(Ref<BoosterButton> button) {
  // Clearing the reference here matters for the early returns below, which would otherwise leave
  // `CurrentLogic` naming a booster that was stopped.
  if (_currentLogic) {
    _logic.Stop();
    _currentLogic = nullptr;
    _waitsForTarget = false;
  }
  Project::OnBoosterActivated->Raise();
  if (!button || !button->Prefab) {
    // Nothing ran, so the rule goes back to waiting for the player.
    LastBoosterWasCanceled = true;
    co_return;
  }

  // The catalogue makes it, so that it has the hub; a booster that is not in the catalogue is a mistake of the scene.
  const std::string& name = button->Prefab.Root().name;
  ABooster* booster = Content().Emit<ABooster>(name, true);
  if (!booster) {
    EngineLog::Error("The booster " + name + " is not in the puzzle's catalogue");
    LastBoosterWasCanceled = true;
    co_return;
  }
  _currentLogic = *booster;
  Node& node = booster->GetNode();
  if (Node* folder = FieldAssistant().SceneFolder.Get()) node.SetParent(folder, Keep::LocalPlace);
  Utils::Reset(node);
  // Has to come before the routine starts: a multiple-use booster forgets an earlier cancel here,
  // and a leftover one would end its wait at once.
  booster->Initialize();

  // Set before the start, so that a booster that confirms straight away is not marked as waiting
  // again afterwards.
  _waitsForTarget = true;
  _logic = StartRoutine(booster->Logic());
  co_await _logic;

  // Repeats what a booster may have done itself, for those that never confirm or leave their mode
  // set. The button is tested again because it may have gone during the wait.
  _waitsForTarget = false;
  BoosterMode.reset();
  if (button) button->HideApplying();
  _currentLogic = nullptr;
}

// The event is raised for any running booster, but only a multiple-use one receives the cancel.
// The call returns before the booster has ended.
void BoosterAssistant::Cancel() {
  ABooster* running = _currentLogic.Get();
  if (!running) return;
  Project::OnBoosterCanceled->Raise();
  if (auto* waiting = dynamic_cast<AMultipleUseBooster*>(running)) waiting->Cancel();
}

bool BoosterAssistant::CancelWhileWaiting() {
  // With no booster running the cast gives null, which is answered like a single-use booster:
  // false.
  const auto* waiting = dynamic_cast<const AMultipleUseBooster*>(_currentLogic.Get());
  if (!waiting || !_waitsForTarget || waiting->IsCanceled()) return false;
  Cancel();
  return true;
}

void BoosterAssistant::BoosterConfirmed(std::string_view boosterId) {
  // Cleared before the event is raised, so a listener that calls `CancelWhileWaiting` already gets
  // false.
  _waitsForTarget = false;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.hasBoosterData() && player.boosterData().value)
    player.boosterData().value->CheckTempBoosterUsage(boosterId);
  OnBoosterConfirmedEvent->Raise();
}

void BoosterAssistant::BoosterPanelActive(bool state) {
  if (BoosterPanel) BoosterPanel->GetNode().SetActive(state);
}

void BoosterAssistant::RandomBoosterHintAnimation() {
  if (!BoosterPanel) return;
  // The panel may have no button to offer, in which case nothing moves.
  if (BoosterButton* button = BoosterPanel->GetRandomButton()) button->HintAnimation();
}

void BoosterAssistant::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("BoosterPanel", BoosterPanel);
}

}  // namespace ember
