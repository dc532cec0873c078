/// Puts a character at a point of a town object at once.
#pragma once

#include <memory>
#include <string>

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class TeleportActionDescription final : public ICharacterActionDescription {
 public:
  std::string TargetPointId;
  std::string LocalPointId = "Default";

  std::string ToString() const override;
  void Describe(Fields& fields) override;
};

/// Completes in every case; a missing object or point is logged and leaves the character where it is.
class TeleportActionProcessor final : public ActionProcessor<TeleportActionDescription> {
 public:
  explicit TeleportActionProcessor(Contexts& contexts) : _contexts(contexts) {}

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const TeleportActionDescription> description) override;
  std::string WrongClassMessage() const override { return "TeleportActionDescription"; }

  Contexts& _contexts;
};

}  // namespace ember
