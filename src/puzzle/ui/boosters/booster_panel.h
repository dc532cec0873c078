/// The booster bar at the foot of the puzzle screen, and the cancel panel that takes its place while a booster waits
/// for its target.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class BoosterButton;
class UiButton;

class BoosterPanel final : public Match3Root {
 public:
  Ref<Node> boostersPanel;
  Ref<Node> background;
  Ref<Node> cancelPanel;
  /// The cancel cross on the cancel panel; it cancels the waiting booster.
  Ref<UiButton> cancelPanelCloseButton;
  Ref<BoosterButton> slingshotButton;
  Ref<BoosterButton> gloveButton;
  Ref<BoosterButton> zivaverButton;

  /// Slingshot, glove and Zivaver, in that order.
  const std::vector<Ref<BoosterButton>>& Buttons() const { return _boosterButtons; }
  /// A button of an unlocked booster, drawn with the puzzle's generator; null when none is unlocked.
  BoosterButton* GetRandomButton();
  bool IsActiveBoostersPanel() const;
  void ClearBoosterHintAnimations();
  /// Between the bar and the cancel panel; in the cancel state the cells are lifted above the dimming.
  void SwapPanels();
  /// The cancel cross: cancels the booster that waits.
  void CancelBooster();

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  std::vector<Ref<BoosterButton>> _boosterButtons;
};

}  // namespace ember
