/// Shows the best move after the player has been idle for a while, and starts the move and booster-unlock tutorials
/// at the start of a wait on levels that have them. With few moves left it nudges the booster bar.
///
/// The level rule calls `Start` at the beginning of every wait, and `Update` on the frames of it that it looks at,
/// among them every frame in which `IsDue` holds. One hint is shown per wait, and none while a tutorial or a dialogue
/// is up.
#pragma once

#include "engine/core/object.h"

namespace ember {

class MatchThreeSwapRule;

class MoveHint final {
 public:
  explicit MoveHint(MatchThreeSwapRule& rule);

  void Start();
  void Update();
  /// Whether `Update` would show the hint now.
  bool IsDue() const;
  void ShowTutorialMove();
  void TryToStartBoosterTutor();

  void TutorialShowHandler() { _isTutorial = true; }
  void DialogueHandler(bool isShow) { _isDialogue = isShow; }

 private:
  /// Refills the rule's move queue; false when the search finds no move.
  bool FindMoves();

  MatchThreeSwapRule& _rule;
  /// Engine time at which the hint is due.
  double _showTime = 0;
  bool _isShowed = false;
  bool _isTutorial = false;
  bool _isDialogue = false;
  /// Owns the subscriptions, which end with it.
  Lifetime _listening;
};

}  // namespace ember
