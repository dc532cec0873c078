/// Walks to one of several town objects, chosen at random, as the move action does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "town/characters/actions/action_processor.h"

namespace ember {

class ActionFactory;
class Contexts;

class RandomMoveDescription final : public ICharacterActionDescription {
 public:
  std::vector<std::string> TargetPointIds;
  /// 0 or less walks at the move's own speed.
  float Speed = 0;
  bool Follow = false;
  bool SitIfCan = false;

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

class RandomMoveActionProcessor final : public ActionProcessor<RandomMoveDescription> {
 public:
  RandomMoveActionProcessor(const ActionFactory& factory, Contexts& contexts)
      : _factory(factory), _contexts(contexts) {}

 private:
  /// Fails when there is no point to choose from.
  Stream Play(AIEntity& entity, std::shared_ptr<const RandomMoveDescription> description) override;
  std::string WrongClassMessage() const override { return "RandomMoveDescription"; }

  const ActionFactory& _factory;
  [[maybe_unused]] Contexts& _contexts;
};

}  // namespace ember
