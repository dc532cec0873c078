/// The level's goals, shown once the board is built. When its timeline has played it gives way to the in-level display
/// and lets play begin.
#pragma once

#include "puzzle/board/match3_root.h"

namespace ember {

class TargetPanel;
class TimelineDirector;

class StartingGoalPopup final : public Match3Root {
 public:
  static constexpr const char* openSound = "StartingGoalPopup";

  /// Its own node's director unless the template names another.
  Ref<TimelineDirector> Director;
  /// The in-level display.
  Ref<ember::TargetPanel> TargetPanel;
  Ref<Node> UI;
  /// Shown when the player watched the double-reward advert before the level.
  Ref<Node> X2PlaceFeature;
  /// Shown when the player watched the one-more-move advert before the level.
  Ref<Node> OneMoreMovePlaceFeature;

  void Show();

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;

  Routine Present();
  static void ShowDisplay(Node& display);
  /// While the goals show, the display that follows them is brought in ahead, so that its first picture has no page
  /// of its own left to load.
  Routine ForeseeDisplay();
};

}  // namespace ember
