/// A combination that one of its chips runs itself: the chip with its own mix logic leads (the higher priority when
/// both have one, the second chip on a tie) and the other is its partner. A colour bomb that leads also works out the
/// match that the swap would have made at its cell, whose bomb is made once the mix has run.
#pragma once

#include "puzzle/rules/mixes/a_chip_mix.h"

namespace ember {

class NodeBomb;

class MixableAChipMix final : public AChipMix {
 public:
  using AChipMix::Prepare;
  void Prepare(AChip* firstChip, AChip* secondChip) override;
  bool IsPrepared() const override { return _isPrepared; }
  /// The chip whose logic runs, after a preparation.
  AChip* Leader() const { return _leader.Get(); }

 protected:
  Routine Destroying() override;
  void OnKill() override;

 private:
  void AttendantMatchSetup(NodeBomb& nodeBomb, AChip& firstChip, AChip& secondChip);

  Routine _logic;
  Ref<AChip> _leader;
  bool _isPrepared = false;
};

}  // namespace ember
