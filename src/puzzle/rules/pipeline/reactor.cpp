/*
 * Makes a routine from the stored provider on construction and replaces it on each Reset.
 */
#include "puzzle/rules/pipeline/reactor.h"

#include <utility>

namespace ember {

Reactor::Reactor(ember::SlotManager& slotManager, ReactorProvider provider, ember::Reaction* reaction)
    : Reaction(reaction), _provider(std::move(provider)) {
  // Calls the member, because the parameter has already been moved from.
  Logic = _provider(slotManager);
}

void Reactor::Reset(ember::SlotManager& slotManager) { Logic = _provider(slotManager); }

}  // namespace ember
