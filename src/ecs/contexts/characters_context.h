/// One entity for each character in the town: its description, views, place, animation flags and actions. Emptied when
/// the town ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/common_components.h"
#include "ecs/context_hooks.h"
#include "ecs/id_cache.h"
#include "engine/core/math.h"
#include "engine/entities/component_table.h"

namespace ember {

class AIEntity;
class CharacterActionQueue;
class CharacterViewInstance;
class ICharacterActionDescription;
class IsoObject;
class PlayCharacterAction;
class SpeechBubble;
struct CharacterDescription;
struct CharacterParameters;
struct ReactionDescription;

// clang-format off
#define EMBER_CHARACTERS_COMPONENTS(ROW, DECLARED)                                                                                           \
  ROW(Unique, CharacterParameters, characterParameters, (std::shared_ptr<const CharacterParameters>, value))                                 \
  ROW(Plain, AIQueue, aIQueue, (std::shared_ptr<CharacterActionQueue>, value))                                                               \
  ROW(Plain, Character, character, (std::shared_ptr<const CharacterDescription>, value))                                                     \
  ROW(Plain, CharacterView, characterView, (Ref<CharacterViewInstance>, value))                                                              \
  ROW(Plain, CurrentAction, currentAction, (Ref<AIEntity>, value))                                                                           \
  ROW(Plain, ForwardVector, forwardVector, (Vec3, Rotation))                                                                                 \
  ROW(Plain, IsoObjectReference, isoObjectReference, (Ref<IsoObject>, value))                                                                \
  ROW(Plain, LastReactionTime, lastReactionTime, (float, value))                                                                             \
  ROW(Flag, LookToCamera)                                                                                                                    \
  DECLARED(Plain, ObjectView, objectView, (Ref<ObjectView>, value))                                                                          \
  ROW(Plain, Position, position, (Vec3, value))                                                                                              \
  ROW(Plain, PossibleReactions, possibleReactions, (std::vector<std::shared_ptr<const ReactionDescription>>, value))                         \
  ROW(Plain, PreviousPosition, previousPosition, (Vec3, value))                                                                              \
  ROW(Plain, QuestAction, questAction, (std::string, QuestId),                                                                               \
      (std::shared_ptr<const ember::PlayCharacterAction>, PlayCharacterAction), (std::shared_ptr<const ICharacterActionDescription>, value)) \
  ROW(Flag, Sitting)                                                                                                                         \
  ROW(Plain, SpeechBubble, speechBubble, (Ref<SpeechBubble>, value))                                                                         \
  ROW(Flag, Walking)                                                                                                                         \
  ROW(Plain, WalkingSpeed, walkingSpeed, (float, value))                                                                                     \
  ROW(Flag, Destroy)
// clang-format on

EMBER_DECLARE_COMPONENTS(Characters, EMBER_CHARACTERS_COMPONENTS)

class CharactersContext final : public CharactersContextBase, public IInitialbleContext, public ITearDownContext {
 public:
  /// A character with an empty action queue and no views yet.
  CharactersEntity& Create(std::shared_ptr<const CharacterDescription> description);

  /// Characters are known by id from `Init` to `TearDown`, if they were created in that time.
  void Init() override;
  void TearDown() override { _values.Stop(); }
  bool HasId(std::string_view id) const { return _values.Contains(id); }
  /// Throws `MissingError` for an unknown id.
  CharactersEntity& ById(std::string_view id) const;

  /// Stops what every character does: cancels and destroys the current actions, which get no `Finished`, empties the
  /// queues, stops the characters' timelines, takes the props from their hands, and empties and hides every bubble.
  void ClearActions();
  /// Destroys what the character holds in its left and then its right hand.
  static void ClearItemsInHands(CharactersEntity& character);
  /// Stops every character as `ClearActions` does and removes it, with its view and bubble; its requests get
  /// `Finished`.
  void KillCharacters();
  /// Cancels what the character does and has queued, and removes its view and bubble, so that nothing of it goes on.
  /// Its requests get `Finished`; then the entity is destroyed.
  void DestroyCharacter(CharactersEntity& character);

 private:
  IdCache _values;
};

}  // namespace ember
