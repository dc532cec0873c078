/// The end of a won level: what the moves left become. The level names its bonus; the rule makes it on the first Bonus
/// step and runs it until it is complete, letting the board fall and match after each run.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class AChip;
class IBomb;
class Node;
class Slot;

class CompleteBonus : public ALiveContent {
 public:
  /// One run.
  virtual Routine Logic() = 0;
  /// Nothing more to do.
  virtual bool IsComplete() = 0;
};

/// Turns up to `bombsCount` moves left into bombs on plain chips, flying each from the move counter to its cell, and
/// sets off every bomb on the board.
class BombsBonus final : public CompleteBonus {
 public:
  static constexpr const char* kEmitterTag = "MovesCounter";

  Routine Logic() override;
  /// No bomb kinds at all; or no moves left and no bomb on the board; or a run that changed nothing.
  bool IsComplete() override;

  Routine CollapseAllPowerups();
  /// Every live, active bomb.
  std::vector<IBomb*> FindPowerups();

  int bombsCount = 8;
  std::vector<TemplateRef<AChip>> bombTypes;
  TemplateRef<> nodeEffect;

  void Describe(Fields& fields) override;

 private:
  std::vector<Slot*> FindTargets();
  void PlaceBomb(Slot& slot, AChip& bomb);
  /// The bomb flies from the move counter, and lands in `slot`, which then leaves `targets`.
  void FlyBomb(Slot& slot, const TemplateRef<AChip>& kind, Vec3 from,
               const std::shared_ptr<std::vector<Slot*>>& targets);

  /// The last run placed no bomb and set none off.
  bool _lastRunIdle = false;
};

}  // namespace ember
