/// What the buttons that leave a level do: retry it, claim a win, or leave with confirmation.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class ExitConfirmPopup;

class ReturnToCityButton final : public Behaviour {
 public:
  Ref<ExitConfirmPopup> ConfirmPopup;

  /// Plays the level again while lives are left, and goes back to the town without.
  void OnClickReturnToMeta();
  /// The win screen's claim.
  void OnClickLevelCompleted();
  /// Leaves at once on the first level, and asks first on any other.
  void OnClickExitWithConfirmation();

  /// Lists the three as actions.
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember
