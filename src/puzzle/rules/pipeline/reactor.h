/// One reaction's work for one reaction phase of a turn: a routine made by a provider, made afresh for each phase.
#pragma once

#include "engine/routines/routine.h"
#include "puzzle/rules/pipeline/reaction.h"

namespace ember {

class Reactor final {
 public:
  Reactor(ember::SlotManager& slotManager, ReactorProvider provider, ember::Reaction* reaction);
  /// A fresh routine from the provider.
  void Reset(ember::SlotManager& slotManager);

  /// The reaction the routine belongs to; null for a feature's own reactor.
  ember::Reaction* Reaction = nullptr;
  Routine Logic;

 private:
  ReactorProvider _provider;
};

}  // namespace ember
