/// A box in the isometric world. It puts its node where the box's nearest lower corner is seen, and has all that is
/// drawn at and below the node sorted against the other boxes.
///
/// In data, "position" counts from the nearest isometric object above the node, so a building's parts and points move
/// with it; plain nodes in between shift only what is seen. In code, positions are always absolute.
#pragma once

#include <optional>

#include "engine/graphics/drawable.h"
#include "engine/iso/iso_sorter.h"

namespace ember {

class IsoObject final : public SortedBody {
 public:
  Vec3 size{1, 1, 1};
  /// Whether it takes part in the walk grid.
  bool IsUpdateDataGrid = false;

  Vec3 Position() const;
  /// Moves the node at once.
  void SetPosition(Vec3 position);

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

  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  const IsoObject* Above() const;
  Vec3 Origin() const;
  Placement CurrentPlacement() const { return {_localPosition, size, GetNode().Parent()}; }
  void PlaceWithAllBelow();
  void Place();

  Vec3 _localPosition{0, 0, 0};
  Placement _placed;
  std::optional<IsoSorter::Id> _sortedAs;
};

}  // namespace ember
