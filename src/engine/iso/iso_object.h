/// A box in the isometric world. It puts its node where the box's nearest lower corner is seen, and has all that is
/// drawn at and below the node sorted against the other boxes.
///
/// In data, "position" counts from the nearest isometric object above the node, so a building's parts and points move
/// with it; plain nodes in between shift only what is seen. In code, positions are always absolute.
///
/// A town holds hundreds of these and few of them ever move, so an object looks at its placement again only in the
/// late update after its size or its parent changed; a position set in code is placed at once.
#pragma once

#include <optional>

#include "engine/graphics/drawable.h"
#include "engine/iso/iso_sorter.h"

namespace ember {

class IsoObject final : public SortedBody {
 public:
  /// Whether it takes part in the walk grid.
  bool IsUpdateDataGrid = false;

  Vec3 Position() const;
  /// Moves the node at once.
  void SetPosition(Vec3 position);

  Vec3 Size() const { return _size; }
  /// Sorts the new box in the next late update.
  void SetSize(Vec3 size);

  int DepthRank() const override;
  void Describe(Fields& fields) override;

 private:
  /// What the node's place and the sorted box were last made from.
  struct Placement {
    Vec3 localPosition{0, 0, 0};
    Vec3 size{0, 0, 0};
    const Node* parent = nullptr;

    bool operator==(const Placement&) const = default;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;
  void OnLateUpdate() override;

  const IsoObject* Above() const;
  Vec3 Origin() const;
  Placement CurrentPlacement() const { return {_localPosition, _size, GetNode().Parent()}; }
  /// Has the next late update compare the placement with what it was made from.
  void LookAgainLater() { SetWantsPhase(TickPhase::LateUpdate, true); }
  void PlaceWithAllBelow();
  void Place();

  Vec3 _localPosition{0, 0, 0};
  Vec3 _size{1, 1, 1};
  Placement _placed;
  std::optional<IsoSorter::Id> _sortedAs;
};

}  // namespace ember
