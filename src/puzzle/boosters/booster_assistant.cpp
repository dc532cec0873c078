#include "puzzle/boosters/booster_assistant.h"

namespace ember {

Routine BoosterAssistant::Run(BoosterButton& /*button*/) {
  // TODO(#7): raise `Project::OnBoosterActivated`, make the button's booster and run its logic.
  LastBoosterWasCanceled = true;
  co_return;
}

void BoosterAssistant::Describe(Fields& fields) { Behaviour::Describe(fields); }

}  // namespace ember
