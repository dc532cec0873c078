/// Waits some seconds of game time.
#pragma once

#include "town/characters/actions/action_processor.h"

namespace ember {

class TimerDescription final : public ICharacterActionDescription {
 public:
  // Left at 0, as in the description that AIHelper::Dummy returns, it gives the action nothing to
  // wait for.
  float Timer = 0;

  void Describe(Fields& fields) override;
};

// Needs no contexts, so it is built without arguments.
class TimerActionProcessor final : public ActionProcessor<TimerDescription> {
 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const TimerDescription> description) override;
};

}  // namespace ember
