/// Tries the characters' reactions whenever a check is asked for (`InputContext::CheckReactions`), unless a task is
/// playing or a popup is open. A character that finished an action lately waits out its own cooldown first.
#pragma once

#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
struct ReactionDescription;

class ReactionValidationSystems final : public ReactiveSystem<InputEntity> {
 public:
  explicit ReactionValidationSystems(Contexts& contexts);

  /// Gives the living characters their reactions and asks for a first check.
  void Initialize() override;

 private:
  void React(const EntityList<InputEntity>& entities) override;
  void TryReactions(CharactersEntity& character);
  /// The limits of one reaction, before its triggers are asked. A cooldown is used up by the try.
  bool MayTry(const CharactersEntity& character, const ReactionDescription& reaction);

  Contexts& _contexts;
  EntityGroup<CharactersEntity>& _characters;
};

}  // namespace ember
