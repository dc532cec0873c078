/// The puzzle's tutorial: which boosters unlock on which level, the hints of a level's first moves, and the blocking
/// of the booster buttons while a step runs. Only what the session needs of it is here so far.
///
/// TODO(#7): the booster tutorials, their hints and finger animations, and the real unlock list.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "persistence/booster_type.h"

namespace ember {

class TutorialManager final : public Behaviour {
 public:
  /// When a booster unlocks.
  struct DetailedUnlockInfo {
    BoosterType type = BoosterType::Unknown;
    int unlockOnLevel = 0;
    int unlockOnMove = 0;
    bool isCompleted = false;

    void Describe(Fields& fields);
  };

  struct BoostersTutor {
    std::vector<DetailedUnlockInfo> BoostersUnlockInfos;

    void Describe(Fields& fields);
  };

  BoostersTutor BoostersTutorInfo;
  /// A tutorial step runs: the turn skips its reactions.
  bool tutorStepIsActive = false;

  /// Unlocks every booster of the list that unlocks below `level`.
  void BoostersAvailabilityCheck(int level);
  void BlockBoosterButtons(bool block);
  bool AreBoosterButtonsBlocked() const { return _boosterButtonsBlocked; }

  void Describe(Fields& fields) override;

 private:
  bool _boosterButtonsBlocked = false;
};

}  // namespace ember
