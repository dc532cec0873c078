/// The drop statistics of a level: draws the next chip from every generator on the board, `_iterationsCount` times
/// round, counts the colours and writes the counts to the engine log, where a developer reads how the level's table
/// falls in practice. It offers itself as an action of the developers' panel.
///
/// The draws are those that the generators make when they refill the board, but made under a `DrawRehearsal`, so
/// the level goes on as if none had been made: its seeded draws, its shuffle bags and its limiters stay as they were,
/// and a recorded level still replays.
#pragma once

#include <utility>
#include <vector>

#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class BaseGenerator;

class DropDebugger final : public Match3Root {
 public:
  static constexpr int kDefaultIterations = 15;
  /// What the totals call a pool: as many chips as this.
  static constexpr int kChipsPerPool = 6;

  int _iterationsCount = kDefaultIterations;

  /// Bound to a developer control. Does nothing while no level is running.
  void CheckPureGeneration();

  /// The counts of the last run, in the level's order of colours; a drawn colour that the level does not list comes
  /// after them.
  const std::vector<std::pair<ItemColor, int>>& ColorsCounter() const { return _colorsCounter; }
  int TotalGenerated() const;

  void Describe(Fields& fields) override;

 private:
  /// Offers the run on the developers' panel.
  void OnStart() override;
  void CountDraws();
  void Count(ItemColor color);
  void WriteCounts() const;

  std::vector<BaseGenerator*> _generators;
  std::vector<std::pair<ItemColor, int>> _colorsCounter;
};

}  // namespace ember
