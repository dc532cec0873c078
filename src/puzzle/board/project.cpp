/*
 * Serves the puzzle's shared settings, empties its events and describes the authored fields. The
 * settings come from the main `Project` when there is one and from built-in defaults otherwise, so
 * callers need no check.
 */
#include "puzzle/board/project.h"

#include "engine/data/field_types.h"

namespace ember {

const ProjectSettings& Project::Settings() {
  // Static, because a reference to it is returned.
  static const ProjectSettings defaults;
  const Project* main = Main();
  return main ? static_cast<const ProjectSettings&>(*main) : defaults;
}

void Project::ClearDelegates() {
  // The events are reached without a `Project` instance, so their handlers can outlast a scene.
  // The fold clears the listed events one by one, and a new event has to be added to the list or
  // it keeps its handlers.
  const auto clear = [](auto&... events) { (events->Clear(), ...); };
  clear(OnLevelStart, FieldCreated, LevelCreated, LevelReady, OnShowGoals, OnLevelPipelineStart, OnFirstMatch,
        OnTutorialShow, OnCombinationDestroy, OnMovesCheck, SwapSuccess, BeforeExplosion, OnAttackedSlots, PetMoved,
        AirplaneArrived, ItemFlyToTarget, OnCarpetAdded, GoalCompleted, OnMoveMade, OnBoosterActivated,
        OnBoosterCanceled, OnGoodMoveMade, OnOutOfMoves, OnSlotContentDestroyed, OnSomeContentDestroyed,
        OnSlotContentPrepareToDestroy, OnAllChipsFall, OnBeforeWaitingNextMove, OnStartWaitingNextMove,
        VirtualCurrencySpent, OnAllTargetsIsReached, OnBonusTimeStart, OnLevelPipelineComplete, OnAskRestart,
        OnLevelWin, OnLevelEnd, WinShowed, OnLevelFailed, OnForceReload, OnScoreChanged, OnReachedTheStar,
        OnContentCreationCheck, Repainted, ContentRemoved, OnSwap, OnTap, DialogueShow);
}

void Project::Describe(Fields& fields) {
  SceneAssistant::Describe(fields);
  fields("ChipFirstFallTime", ChipFirstFallTime);
  fields("ChipMainFallTime", ChipMainFallTime);
  fields("ExplosionMultiplier", ExplosionMultiplier);
  fields("SlotOffset", SlotOffset);
  fields("MusicVolumeMax", MusicVolumeMax);
}

}  // namespace ember
