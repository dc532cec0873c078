/// Several actions, one after the other, all by the same character. Reactions and the story's character steps are
/// composites.
#pragma once

#include <memory>
#include <vector>

#include "town/characters/actions/action_processor.h"

namespace ember {

class ActionFactory;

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
  explicit CompositeActionProcessor(const ActionFactory& factory) : _factory(factory) {}

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const CompositeActionDescription> description) override;

  const ActionFactory& _factory;
};

}  // namespace ember
