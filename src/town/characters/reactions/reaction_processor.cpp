/*
 * Hands characters the reactions that belong to them, then turns a reaction that holds into a
 * queued action. Parse must come first, as it builds the list on each character that the reactions
 * are later tried from. Process then runs Check, picks one action at random, lets ModifyAction aim
 * it at a tapped object and creates the request in the AI context. The methods are static and keep
 * their state in the contexts: the call counts, the tap and the level result.
 */
#include "town/characters/reactions/reaction_processor.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/random.h"
#include "foundation/log.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/moves/move_action.h"
#include "town/characters/reactions/reaction_manager.h"
#include "town/characters/reactions/reaction_triggers.h"

namespace ember {
namespace {

template <class Trigger>
bool HasTrigger(const ReactionDescription& reaction) {
  // A missing list or an empty entry counts as no such trigger, since dynamic_cast of null gives
  // null.
  return reaction.Triggers && std::ranges::any_of(*reaction.Triggers, [](const auto& trigger) {
           return dynamic_cast<const Trigger*>(trigger.get()) != nullptr;
         });
}

bool InScene(Contexts& contexts, const ReactionDescription& reaction) {
  // No filter, an empty filter and no active scene each let the reaction through; only a filled
  // filter with a known scene can refuse it.
  if (!reaction.SceneFilter || reaction.SceneFilter->empty() || !contexts.playerData.hasActiveScene()) return true;
  return std::ranges::find(*reaction.SceneFilter, contexts.playerData.activeScene().value) !=
         reaction.SceneFilter->end();
}

}  // namespace

void ReactionProcessor::Parse(const ReactionManager& reactionManager, Contexts& contexts) {
  for (const ReactionCollection& collection : reactionManager.Collections()) {
    for (const auto& reaction : collection.Reactions) {
      if (!contexts.characters.HasId(reaction->CharacterId)) continue;
      CharactersEntity& character = contexts.characters.ById(reaction->CharacterId);
      std::vector<std::shared_ptr<const ReactionDescription>> reactions;
      // The list is copied, extended and put back whole, so a character holding two reactions gets
      // the new one third, and they are tried in that order.
      if (character.hasPossibleReactions()) reactions = character.possibleReactions().value;
      reactions.push_back(reaction);
      character.ReplacePossibleReactions(std::move(reactions));
    }
  }
}

void ReactionProcessor::Parse(Contexts& contexts) {
  if (contexts.playerData.hasReactionManager() && contexts.playerData.reactionManager().value) {
    Parse(*contexts.playerData.reactionManager().value, contexts);
  }
}

bool ReactionProcessor::Check(Contexts& contexts, const ReactionDescription& reactionCondition,
                              const CharactersEntity& character) {
  // Refused here because all_of over an empty list is true, which would make a reaction without
  // triggers hold.
  if (!reactionCondition.Triggers || reactionCondition.Triggers->empty()) {
    Log::MessageError("Should be at least one trigger in condition");
    return false;
  }
  if (!InScene(contexts, reactionCondition)) return false;
  // An empty entry counts as not holding: it blocks an All reaction and is passed over in an Any
  // reaction.
  const auto holds = [&](const std::shared_ptr<const IReactionTrigger>& trigger) {
    return trigger && trigger->Correct(contexts, character);
  };
  switch (reactionCondition.ConditionType) {
    case ConditionType::Any:
      return std::ranges::any_of(*reactionCondition.Triggers, holds);
    case ConditionType::All:
      return std::ranges::all_of(*reactionCondition.Triggers, holds);
  }
  return false;
}

bool ReactionProcessor::Process(Contexts& contexts, CharactersEntity& character,
                                const ReactionDescription& reactionDescription) {
  if (!Check(contexts, reactionDescription, character)) return false;
  // A reaction with nothing to do is an authoring mistake, and fires nothing.
  if (!reactionDescription.Actions || reactionDescription.Actions->empty()) {
    Log::MessageError("A reaction without actions: " + reactionDescription.Id);
    return false;
  }
  const auto& actions = *reactionDescription.Actions;
  // The result indexes the list unchecked, so the empty list has to be refused before this.
  const int index = Random().Range(0, static_cast<int>(actions.size()));
  std::shared_ptr<const CompositeActionDescription> action =
      ModifyAction(contexts, reactionDescription, actions[index]);
  if (!action) return false;
  contexts.aI.Create(std::move(action), static_cast<float>(reactionDescription.Priority), &character);

  // Counted only once the request is created, so a failed try does not use up the session's limit
  // that MayTry compares with.
  ReactionCache& cache = *contexts.playerData.reactionCache().value;
  ++cache.CallsPerSession[reactionDescription.Id];
  UpdateContextsState(contexts, reactionDescription);
  return true;
}

std::shared_ptr<const CompositeActionDescription> ReactionProcessor::ModifyAction(
    Contexts& contexts, const ReactionDescription& reactionDescription,
    std::shared_ptr<const CompositeActionDescription> action) {
  if (!action || !HasTrigger<SceneObjectTouchTrigger>(reactionDescription) || !contexts.input.hasObjectClick()) {
    return action;
  }
  const auto move = std::ranges::find_if(
      action->Actions, [](const auto& step) { return dynamic_cast<const MoveDescription*>(step.get()) != nullptr; });
  if (move == action->Actions.end()) return action;

  // The description is shared and constant, so the walk is changed in a clone inside a new
  // composite; the other steps stay shared with the original.
  std::shared_ptr<CompositeActionDescription> copy = ShallowCopy(*action);
  std::shared_ptr<MoveDescription> retargeted = static_cast<const MoveDescription&>(**move).Clone();
  retargeted->TargetPointId = contexts.input.objectClick().ObjectId;
  copy->Actions[move - action->Actions.begin()] = std::move(retargeted);
  // Taken only after its id has been read, and only when a walk was retargeted; an action without
  // a walk leaves the tap in place.
  contexts.input.RemoveObjectClick();
  return copy;
}

std::shared_ptr<CompositeActionDescription> ReactionProcessor::ShallowCopy(const CompositeActionDescription& action) {
  auto copy = std::make_shared<CompositeActionDescription>();
  copy->Actions = action.Actions;
  return copy;
}

void ReactionProcessor::UpdateContextsState(Contexts& contexts, const ReactionDescription& reactionDescription) {
  if (HasTrigger<Match3EndedTrigger>(reactionDescription) && contexts.playerData.hasMatchThreeCompleted()) {
    contexts.playerData.RemoveMatchThreeCompleted();
  }
}

}  // namespace ember
