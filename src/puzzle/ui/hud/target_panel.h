/// Lays out one counter for each goal of the level: in the head-up display, and in the goal popup at the start. It
/// builds them when a level starts; while the lose screen is up it leaves the counters to that screen instead.
#pragma once

#include <vector>

#include "puzzle/board/match3_root.h"

namespace ember {

class TargetCounter;

class TargetPanel final : public Match3Root {
 public:
  /// Its own node unless the template names another.
  Ref<Node> Root;
  /// Given to the layout parts inside each counter.
  int Width = 35;
  int WidthOnField = 112;
  /// Shows the counters as collected/total.
  bool OnField = false;
  std::vector<Ref<TargetCounter>> Counters;

  void UpdateCounters();
  void LevelStartedHandler() { UpdateCounters(); }

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;

  void RemoveCounters();
  /// True when the lose screen took the counters over.
  bool LeaveToLoseScreen();
  void AddCountersOfGoals();
  void PlaceCounters();
};

}  // namespace ember
