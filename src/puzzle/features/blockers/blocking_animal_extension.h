/// The level-wide side of the blocking animals: it reads how often they act, how many shards each throws, how many
/// layers a thrown lock has and how many locks the board may hold, and before each wait for the player's move it
/// wakes the animals whose turn it is, in board order, telling each the locks that the ones before it will throw.
///
/// Level parameters (integers, 1 when missing): "ActivationStep", "RocketsAmount", "LocksLevel", "MaxLocksOnLevel".
/// A value out of range is bad data, clamped with a warning: a step of at least one move, a lock of one to three
/// layers, no fewer than none of shards or locks.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class BlockingAnimalBlock;

class BlockingAnimalExtension final : public ALevelExtension {
 public:
  int ActivationStep = 1;
  int RocketsAmount = 1;
  int LocksLevel = 1;
  int MaxLocksOnLevel = 1;

  void Setup(LevelExtensionInfo& info) override;
  /// The animals' turns, before the rule waits for the next move.
  void OnNewMove();

  const std::vector<Ref<BlockingAnimalBlock>>& Animals() const { return _animals; }

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// Active cells whose block is a lock, thrown or laid by the level.
  int CountLocks() const;

  int _amountOfLocksOnField = 0;
  std::vector<Ref<BlockingAnimalBlock>> _animals;
};

}  // namespace ember
