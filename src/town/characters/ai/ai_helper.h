/// The characters' share of the world loop, and what other parts need to hand a character an action.
///
/// To have a character act, make a request with `AIContext::Create(description, priority, character)` and wait for
/// `Finished` on it: it comes exactly once, when the action is over or the character is gone. A request that
/// `CharactersContext::ClearActions` destroys gets none.
#pragma once

#include <limits>
#include <memory>

#include "engine/entities/system.h"

namespace ember {

class AIEntity;
class Contexts;
class TimerDescription;

class AIHelper final {
 public:
  /// The story's actions come before all others.
  static constexpr float kQuestActionPriority = static_cast<float>(std::numeric_limits<int>::max());

  /// In order: the factory, noticing the end of actions, asking idle characters for reactions, picking the next
  /// action, starting it.
  static std::unique_ptr<SystemList> CreateAISystems(Contexts& contexts);

  /// Whether the request is what its character is doing now.
  static bool IsActive(const AIEntity& aiEntity);

  /// An action that ends at once, for a request that needs none.
  static std::shared_ptr<const TimerDescription> Dummy();
};

}  // namespace ember
