/// Gives the characters their reactions, and decides whether a reaction fires and what it queues.
#pragma once

#include <memory>

namespace ember {

class CharactersEntity;
class CompositeActionDescription;
class Contexts;
class ReactionManager;
struct ReactionDescription;

class ReactionProcessor final {
 public:
  /// Adds each reaction to the living character it belongs to. Each call adds them again.
  static void Parse(const ReactionManager& reactionManager, Contexts& contexts);
  /// With the player's reaction manager; nothing without one.
  static void Parse(Contexts& contexts);

  /// Whether the reaction's triggers hold for the character in the active scene.
  static bool Check(Contexts& contexts, const ReactionDescription& reactionCondition,
                    const CharactersEntity& character);
  /// Queues one of the reaction's actions on the character if it holds; false otherwise.
  static bool Process(Contexts& contexts, CharactersEntity& character, const ReactionDescription& reactionDescription);
  /// A reaction to a tap sends the action's first walk to the tapped object, and takes the tap.
  static std::shared_ptr<const CompositeActionDescription> ModifyAction(
      Contexts& contexts, const ReactionDescription& reactionDescription,
      std::shared_ptr<const CompositeActionDescription> action);
  /// A new composite with the same actions.
  static std::shared_ptr<CompositeActionDescription> ShallowCopy(const CompositeActionDescription& action);
  /// A reaction to a level's end takes the result.
  static void UpdateContextsState(Contexts& contexts, const ReactionDescription& reactionDescription);
};

}  // namespace ember
