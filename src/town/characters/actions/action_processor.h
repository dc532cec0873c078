/// Plays one class of action description. `Create` only builds the stream: the work starts when it is subscribed,
/// completion means the action is over, an error ends it as a completion would, and disposing the subscription cancels
/// it, leaving whatever it changed so far. The character is always the request's `TargetCharacter`.
#pragma once

#include <memory>
#include <string>

#include "engine/core/error.h"
#include "engine/streams/stream.h"
#include "town/characters/character_action_description.h"

namespace ember {

class AIEntity;
class CharactersEntity;
class Contexts;

/// The character that performs the request. Throws `MissingError` when it has none or it is gone.
CharactersEntity& CharacterOf(const AIEntity& request);

/// The description handed to a processor of another class.
class WrongDescriptionError final : public EngineError {
 public:
  using EngineError::EngineError;
};

class IActionProcessor {
 public:
  virtual ~IActionProcessor() = default;

  virtual Stream Create(AIEntity& entity, std::shared_ptr<const ICharacterActionDescription> description) = 0;
};

/// A processor for the description class `T`, which is what the factory files it under.
template <class T>
class ActionProcessor : public IActionProcessor {
 public:
  using Description = T;

  /// Throws `WrongDescriptionError` for a description of another class.
  Stream Create(AIEntity& entity, std::shared_ptr<const ICharacterActionDescription> description) final {
    auto typed = std::dynamic_pointer_cast<const T>(std::move(description));
    if (!typed) throw WrongDescriptionError(WrongClassMessage());
    return Play(entity, std::move(typed));
  }

 protected:
  virtual Stream Play(AIEntity& entity, std::shared_ptr<const T> description) = 0;
  /// What a wrong description is told.
  virtual std::string WrongClassMessage() const { return "description"; }
};

/// A processor for `T` whose actions reach into the game's contexts, which outlive it.
template <class T>
class ContextActionProcessor : public ActionProcessor<T> {
 public:
  explicit ContextActionProcessor(Contexts& contexts) : _contexts(contexts) {}

 protected:
  Contexts& _contexts;
};

}  // namespace ember
