/// Waits until the comics on show raise an event. An event raised before, under exactly that name, counts at once;
/// one raised later counts in any letter case.
#pragma once

#include <string>

#include "town/characters/actions/action_processor.h"

namespace ember {

class Contexts;

class WaitForComicsEvent final : public ICharacterActionDescription {
 public:
  std::string EventName;

  void Describe(Fields& fields) override;
};

class WaitForComicsEventProcessor final : public ContextActionProcessor<WaitForComicsEvent> {
 public:
  using ContextActionProcessor::ContextActionProcessor;

 private:
  Stream Play(AIEntity& entity, std::shared_ptr<const WaitForComicsEvent> description) override;
};

}  // namespace ember
