/// The characters' actions, one entity each: queued on a character, then current, then running (`ActionRun`), then
/// `Finished`. Emptied when the town ends.
#pragma once

#include <memory>

#include "engine/entities/component_table.h"

namespace ember {

class ActionFactory;
class CharactersEntity;
class ICharacterActionDescription;
struct ActionRun;
struct SimulationParameters;

// clang-format off
#define EMBER_AI_COMPONENTS(ROW, DECLARED)                                                                      \
  ROW(Unique, ActionFactory, actionFactory, (std::shared_ptr<ActionFactory>, value))                            \
  ROW(Plain, ActionRun, actionRun, (std::shared_ptr<ActionRun>, value))                                         \
  ROW(Plain, ActionDescription, actionDescription, (std::shared_ptr<const ICharacterActionDescription>, value)) \
  ROW(Flag, Finished)                                                                                           \
  ROW(Plain, Priority, priority, (float, value))                                                                \
  ROW(Plain, TargetCharacter, targetCharacter, (Ref<CharactersEntity>, value))                                  \
  ROW(Unique, SimulationParameters, simulationParameters, (std::shared_ptr<const SimulationParameters>, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(AI, EMBER_AI_COMPONENTS)

class AIContext final : public AIContextBase {
 public:
  /// Queues an action on a character. Without a character that has a queue the action is made, but nothing runs it.
  /// Throws `MissingError` without a description.
  AIEntity& Create(std::shared_ptr<const ICharacterActionDescription> characterActionDescription, float priority,
                   Ref<CharactersEntity> character);
};

}  // namespace ember
