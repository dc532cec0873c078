/*
 * Takes characters through their actions: a request is picked from the queue, becomes the current
 * action, gets a run from the factory, and is flagged once that run has finished. The
 * CurrentAction component is the state these systems share. Its absence makes a character with a
 * queue idle, its presence makes it busy, and its arrival triggers the start. The simulation
 * parameters and the factory are read without a check, so Initialize has to come before the ticks.
 */
#include "town/characters/ai/ai_systems.h"

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/engine_log.h"
#include "town/characters/actions/action_factory.h"
#include "town/characters/actions/action_run.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/actions/appearance_actions.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/follow_camera_action.h"
#include "town/characters/actions/hand_actions.h"
#include "town/characters/actions/look_actions.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/actions/wait_for_comics_event.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_parameters.h"
#include "town/characters/moves/jump_to_bench_action.h"
#include "town/characters/moves/move_action.h"
#include "town/characters/moves/patrolling_action.h"
#include "town/characters/moves/random_move_action.h"
#include "town/characters/moves/teleport_action.h"

namespace ember {
namespace {

bool IsActionTick(const Contexts& contexts) {
  const std::int64_t interval = contexts.aI.simulationParameters().value->ActionTickInterval;
  // With an interval of 30, ticks 0, 30 and 60 pass. An interval of 0 or less lets no tick pass,
  // and testing it first keeps the modulo from dividing by zero.
  return interval > 0 && contexts.input.tick().value % interval == 0;
}

// Requires the queue component, so the systems using this group read the queue without asking
// whether it is there.
Matcher<CharactersEntity> IdleCharacters() {
  return CharactersMatcher::AllOf(CharactersMatcher::Character(), CharactersMatcher::AIQueue())
      .NoneOf(CharactersMatcher::CurrentAction());
}

std::shared_ptr<ActionFactory> CreateFactory(Contexts& contexts) {
  auto factory = std::make_shared<ActionFactory>();
  factory->Add(std::make_unique<TimerActionProcessor>());
  factory->Add(std::make_unique<TeleportActionProcessor>(contexts));
  factory->Add(std::make_unique<JumpToBenchActionProcessor>(contexts));
  factory->Add(std::make_unique<MoveActionProcessor>(contexts));
  factory->Add(std::make_unique<ShowTextActionProcessor>(contexts));
  factory->Add(std::make_unique<ShowIconActionProcessor>(contexts));
  factory->Add(std::make_unique<HideBubbleActionProcessor>());
  factory->Add(std::make_unique<PatrollingActionProcessor>(contexts));
  factory->Add(std::make_unique<AnimationActionProcessor>(contexts));
  factory->Add(std::make_unique<WaitForComicsEventProcessor>(contexts));
  // Receives the factory while it is still being filled, as the random move processor does below.
  // The factory owns both, so they may keep the reference as long as it stays at one address; the
  // shared pointer sees to that.
  factory->Add(std::make_unique<CompositeActionProcessor>(*factory));
  factory->Add(std::make_unique<AnimationLoopActionProcessor>(contexts));
  factory->Add(std::make_unique<LookAtCharacterActionProcessor>(contexts));
  factory->Add(std::make_unique<DestroyCharacterActionProcessor>());
  factory->Add(std::make_unique<LookToCameraActionProcessor>());
  factory->Add(std::make_unique<LookToDirectionActionProcessor>());
  factory->Add(std::make_unique<LookAtSceneObjectActionProcessor>(contexts));
  factory->Add(std::make_unique<FollowCameraActionDescriptionProcessor>(contexts));
  factory->Add(std::make_unique<GiveInHandActionProcessor>(contexts));
  factory->Add(std::make_unique<LanternInHandActionProcessor>(contexts));
  factory->Add(std::make_unique<RandomMoveActionProcessor>(*factory, contexts));
  factory->Add(std::make_unique<CharacterChooseSkinActionProcessor>(contexts));
  factory->Add(std::make_unique<OverrideIsoSizeActionProcessor>());
  factory->Add(std::make_unique<ChangeShadowStateActionProcessor>());
  return factory;
}

}  // namespace

void InitalizeActionFactorySystem::Initialize() {
  // Both values replace earlier ones, so a second call starts over with default parameters and a
  // new factory.
  _contexts.aI.ReplaceSimulationParameters(std::make_shared<SimulationParameters>());
  _contexts.aI.ReplaceActionFactory(CreateFactory(_contexts));
}

CheckActionFinishSystem::CheckActionFinishSystem(Contexts& contexts)
    : TickSystem(contexts), _busy(contexts.characters.Group(CharactersMatcher::CurrentAction())) {}

void CheckActionFinishSystem::OnTick() {
  for (CharactersEntity& character : _busy.Entities()) {
    const Ref<AIEntity>& request = character.currentAction().value;
    // A request without a run has not been started yet, so it is not taken for a finished one.
    if (!request || !request->hasActionRun() || !request->actionRun().value->IsFinished) continue;
    // The request is a reference into the component that the next line removes, so the flag must
    // be set first.
    request->SetFinished(true);
    character.RemoveCurrentAction();
  }
}

StartDefaultCharacterBehaviourSystem::StartDefaultCharacterBehaviourSystem(Contexts& contexts)
    : TickSystem(contexts), _idle(contexts.characters.Group(IdleCharacters())) {}

void StartDefaultCharacterBehaviourSystem::OnTick() {
  if (!IsActionTick(_contexts) || _contexts.gameUI.PopupIsOpened()) return;
  for (CharactersEntity& character : _idle.Entities()) {
    // The queue and the story are checked anew for each character, so whatever an earlier
    // CheckReactions call queued or started counts for those that follow.
    if (character.aIQueue().value->Count() == 0 && !_contexts.quests.IsPlaying()) _contexts.input.CheckReactions();
  }
}

ChangeCurrentActionSystem::ChangeCurrentActionSystem(Contexts& contexts)
    : TickSystem(contexts), _idle(contexts.characters.Group(IdleCharacters())) {}

void ChangeCurrentActionSystem::OnTick() {
  if (!IsActionTick(_contexts)) return;
  for (CharactersEntity& character : _idle.Entities()) {
    CharacterActionQueue& queue = *character.aIQueue().value;
    // The character stays idle and is looked at again on the next action tick.
    if (queue.Count() == 0) continue;
    // This takes the character out of the idle group and triggers StartActionSystem. The choice
    // has to precede the clearing: of three queued requests one becomes current, and the other two
    // get no later turn.
    character.AddCurrentAction(queue.GetRandom());
    queue.Clear();
  }
}

StartActionSystem::StartActionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters, CharactersMatcher::CurrentAction()), _contexts(contexts) {}

void StartActionSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) {
    // The action may have been removed again between the trigger and this call.
    if (!character.hasCurrentAction()) continue;
    const Ref<AIEntity>& request = character.currentAction().value;
    if (!request) {
      EngineLog::Error("Current action is null! Something is wrong");
    } else if (request->hasActionRun()) {
      // A request is started once; its existing run is left alone rather than replaced.
      EngineLog::Error("Action has been started already. It is wrong");
    } else {
      _contexts.aI.actionFactory().value->CreateRun(*request, character);
    }
  }
}

void StartActionSystem::TearDown() {
  // Goes through the requests, not the characters, so a run whose request is no longer anyone's
  // current action is reached too.
  for (AIEntity& request : _contexts.aI.Group(AIMatcher::ActionRun()).Entities()) {
    // The handle is copied out first, so disposing does not work through the component that holds
    // it.
    const Disposable link = request.actionRun().value->Link;
    if (link) link.Dispose();
  }
}

}  // namespace ember
