/// Several actions, one after the other, all by the same character. Reactions and the story's character steps are
/// composites.
#pragma once

#include <memory>
#include <vector>

#include "town/characters/actions/action_processor.h"

namespace ember {

class ActionFactory;
class Contexts;

using CharacterActions = std::vector<std::shared_ptr<const ICharacterActionDescription>>;

class CompositeActionDescription final : public ICharacterActionDescription {
 public:
  CharacterActions Actions;

  /// Each child on a line of its own.
  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

/// A child is made only once the one before has completed. An error ends the composite, and disposing it disposes
/// the running child.
class CompositeActionProcessor final : public ActionProcessor<CompositeActionDescription> {
 public:
  CompositeActionProcessor(Contexts& contexts, const ActionFactory& factory) : _contexts(contexts), _factory(factory) {}

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const CompositeActionDescription> description) override;

  [[maybe_unused]] Contexts& _contexts;
  const ActionFactory& _factory;
};

}  // namespace ember
