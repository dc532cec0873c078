/*
 * Answers requests for a reaction check by trying the possible reactions of each character.
 * Initialize starts the scene clock, fills the lists and provides the cache; React then passes
 * each character to TryReactions, which applies the character's rest, the queue and the reaction's
 * own limits before ReactionProcessor tests the triggers. Counts and cooldowns live in the
 * player's cache under the reaction's id.
 */
#include "town/characters/reactions/reaction_validation_systems.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/date_time.h"
#include "engine/scene/game_time.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_description.h"
#include "town/characters/reactions/reaction_description.h"
#include "town/characters/reactions/reaction_processor.h"
#include "town/characters/reactions/reaction_triggers.h"

namespace ember {
namespace {

/// Whether the character finished an action too lately to react again.
bool IsResting(const CharactersEntity& character) {
  // A character that has not finished an action yet is free to react. Finishing at 100 with a
  // cooldown of 5 means resting at 104 and free at 105.
  if (!character.hasLastReactionTime()) return false;
  return GameTime::Now() < character.lastReactionTime().value + character.character().value->ReactionCooldown;
}

bool IsWaiting(const CharactersEntity& character, const ReactionDescription& reaction) {
  if (!reaction.Actions || !character.hasAIQueue() || !character.aIQueue().value) return false;
  for (const Ref<AIEntity>& request : character.aIQueue().value->Actions()) {
    if (!request || !request->hasActionDescription()) continue;
    const auto& queued = request->actionDescription().value;
    // Matched by address, so it finds this very description in the queue and not an equal one.
    if (std::ranges::any_of(*reaction.Actions, [&](const auto& action) {
          return static_cast<const ICharacterActionDescription*>(action.get()) == queued.get();
        }))
      return true;
  }
  return false;
}

}  // namespace

ReactionValidationSystems::ReactionValidationSystems(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::ReactionUpdate()),
      _contexts(contexts),
      _characters(contexts.characters.Group(
          CharactersMatcher::AllOf(CharactersMatcher::Character(), CharactersMatcher::PossibleReactions()))) {}

void ReactionValidationSystems::Initialize() {
  MinimalTimeTrigger::MarkSceneLoaded();
  ReactionProcessor::Parse(_contexts);
  _contexts.input.CheckReactions();
  // An existing cache is kept, so its counts and times survive another Initialize. MayTry and
  // Process dereference it unchecked.
  if (!_contexts.playerData.hasReactionCache())
    _contexts.playerData.ReplaceReactionCache(std::make_shared<ReactionCache>());
}

void ReactionValidationSystems::React(const EntityList<InputEntity>& entities) {
  // Requests made while the story plays or a popup is open are dropped: the end of either asks again.
  if (!_contexts.quests.IsPlaying() && !_contexts.gameUI.PopupIsOpened()) {
    for (CharactersEntity& character : _characters.Entities()) TryReactions(character);
  }
  // All requests are used up by one pass, however many came together.
  for (InputEntity& request : entities) request.Destroy();
}

void ReactionValidationSystems::TryReactions(CharactersEntity& character) {
  if (IsResting(character)) return;
  // A copy, since a reaction may change what the character holds.
  const std::vector<std::shared_ptr<const ReactionDescription>> reactions = character.possibleReactions().value;
  for (const auto& reaction : reactions) {
    // Asked again each time, so a rest that begins during the pass stops the remaining reactions.
    if (IsResting(character)) return;
    // The queue is asked first, because MayTry stamps the cooldown and a waiting reaction should
    // not spend it.
    if (IsWaiting(character, *reaction) || !MayTry(character, *reaction)) continue;
    ReactionProcessor::Process(_contexts, character, *reaction);
  }
}

bool ReactionValidationSystems::MayTry(const CharactersEntity& /*character*/, const ReactionDescription& reaction) {
  ReactionCache& cache = *_contexts.playerData.reactionCache().value;
  // A missing count is a count of none, so that a limit of 0 holds from the start.
  if (cache.CallsPerSession[reaction.Id] >= reaction.MaxCallsPerSession) return false;
  if (reaction.Cooldown <= 0) return true;
  const DateTime now = DateTime::UtcNow();
  const auto last = cache.LastTimeCall.find(reaction.Id);
  // With a cooldown of 30, a try after 20 seconds is refused and leaves the old stamp, so one
  // after 30 passes.
  if (last != cache.LastTimeCall.end() && (now - last->second).TotalSeconds() < reaction.Cooldown) return false;
  cache.LastTimeCall[reaction.Id] = now;
  return true;
}

}  // namespace ember
