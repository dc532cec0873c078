/// Sends the town's camera to the character, to follow it from then on. The action does not wait for the flight.
#pragma once

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class FollowCameraActionDescription final : public ICharacterActionDescription {};

class FollowCameraActionDescriptionProcessor final : public ContextActionProcessor<FollowCameraActionDescription> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const FollowCameraActionDescription> description) override;
};

}  // namespace ember
