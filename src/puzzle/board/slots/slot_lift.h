/// A board cell lifted above the dimming overlay of tutorials and boosters: its pictures go to the overlay's layer,
/// keeping their order among themselves and above what was above the chips, and come back to where they were.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace ember {

class ACover;
class Drawable;
class Node;
class SortingGroup;

class SlotLift final {
 public:
  /// Lifts the pictures under `cell`; the canvas of a crypt `cover` goes above all of them. A second lift before
  /// `Restore` does nothing.
  void Raise(Node& cell, const ACover* cover);
  /// Lifts the pictures of a content that has come into the lifted cell since, above those of the cell; what is on
  /// the overlay's layer already, as lifted by another cell, goes back with that cell. Does nothing while the cell
  /// is not lifted.
  void Take(Node& content);
  /// The reverse of `Take`, for a content that leaves the lifted cell: puts back what this lift moved of its
  /// pictures, whether they were lifted with the cell or taken since, and forgets them.
  void Lower(Node& content);
  /// Puts back what the lift moved, as far as it still lives.
  void Restore();

 private:
  struct UpperSlots {
    Ref<Drawable> canvas;
    Ref<Drawable> renderer;
    std::string layerName;
    int layerOrder = 0;
  };
  struct UpperSortingGroupSlots {
    Ref<SortingGroup> sortGroup;
    std::string layerName;
    int layerOrder = 0;
  };

  // Each lifts what lies under `root`; with `passesLifted`, it leaves what is on the overlay's layer already.

  void LiftDrawables(Node& root, bool passesLifted);
  /// Above the lifted drawables: the canvas of a crypt that covers the cell.
  void LiftCryptCanvas(const ACover* cover);
  /// A firefly's group, which follows its cell's tiles every frame, lifted with them at once.
  void LiftFireflyGroups(Node& root, bool passesLifted);
  void LiftSortingGroups(Node& root, bool passesLifted);

  static void PutBack(const UpperSlots& saved);
  static void PutBack(const UpperSortingGroupSlots& saved);

  std::vector<UpperSlots> upperRenderers;
  std::vector<UpperSortingGroupSlots> upperSortingGroups;
  bool _isLifted = false;
  /// Spreads the orders of the lifted pictures: 0, then 4, 5, 6, ...
  int _counter = 0;
};

}  // namespace ember
