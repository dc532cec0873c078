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

  /// Above the lifted drawables: the canvas of a crypt that covers the cell.
  void LiftCryptCanvas(const ACover* cover, int counter);
  /// A firefly's group, which follows its cell's tiles every frame, lifted with them at once.
  void LiftFireflyGroups(Node& cell, int& counter);

  std::vector<UpperSlots> upperRenderers;
  std::vector<UpperSortingGroupSlots> upperSortingGroups;
  bool _isLifted = false;
};

}  // namespace ember
