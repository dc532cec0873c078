/// Puts isometric boxes in an order in which each is drawn after those that it hides.
///
/// No single number per box can do that: a figure is behind one end of a long wall and in front of the other. So each
/// box keeps a list of the neighbours behind it, and only the lists around a box that changed are worked out again,
/// when a rank is next asked for.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace ember {

struct IsoBox {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  bool operator==(const IsoBox&) const = default;
};

class IsoSorter final {
 public:
  using Id = int;

  Id Add(const IsoBox& box);
  void Move(Id id, const IsoBox& box);
  void Remove(Id id);

  /// From 1 for the box that is drawn first; 0 for every box while sorting is paused.
  int RankOf(Id id);

  /// A developer's switch, to see what the sorting does: the boxes are then drawn in the order of the tree.
  bool isPaused = false;

 private:
  struct Entry {
    IsoBox box;
    /// Roughly what it covers of the screen, in cells.
    Rect reach;
    /// Its reach when its links were last made: only boxes that overlap it there can have it behind them.
    Rect linkedReach;
    std::vector<Id> behind;
    /// Larger for boxes further from the viewer.
    float distance = 0;
    int rank = 0;
    bool isUsed = false;
    bool hasChanged = false;
  };

  void MarkChanged(Id id);
  void Relink();
  void Link(Id first, Id second);
  void Rank();
  /// Puts `_farFirst` in order again, from the order of the last ranking.
  void SortFarFirst();
  void RankWithAllBehind(Id id, int& lastRank);

  std::vector<Entry> _entries;
  /// The boxes in use, furthest first and by id among those as far, as last ranked; empty when boxes have come or gone
  /// since.
  std::vector<Id> _farFirst;
  std::vector<Id> _free;
  std::vector<Id> _changed;
  /// The `linkedReach` of each of `_changed`, for a look through them without reading their entries.
  std::vector<Rect> _changedReaches;
};

}  // namespace ember
