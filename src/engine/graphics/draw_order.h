/// The order of drawing, back to front: by camera depth with the overlay last, then by sorting layer, sorting order,
/// distance (larger z first), and last by the order in the tree.
///
/// A sorting group takes one place, and its members are sorted among themselves. Inside each layer, sorted bodies stand
/// where the order is 0, and the sorting orders of their parts count only within the body.
#pragma once

#include <compare>
#include <vector>

#include "engine/graphics/drawable.h"

namespace ember {

/// The place among the members of one group.
struct SortKey {
  SortingLayer layer;
  int order = 0;
  int bodyRank = 0;
  int orderInBody = 0;
  float nearness = 0;

  /// `bodyRank` is 0 outside a body.
  static SortKey Of(const Node& node, SortingLayer layer, int order, int bodyRank);

  auto operator<=>(const SortKey&) const = default;
};

/// What a node's running behaviours say about how it and the nodes below it are sorted and shown.
struct SortScope {
  const SortingGroup* group = nullptr;
  const SortedBody* body = nullptr;
  std::optional<Stage> stage;

  static SortScope Of(const Node& node);
  void Take(const PicturePart& part);
};

/// A place in the whole picture, for hit testing: the greater is in front.
class DrawOrder final {
 public:
  DrawOrder() = default;
  static DrawOrder Of(const Drawable& drawable);
  /// The place that a drawable of this node would have.
  static DrawOrder Of(const Node& node, SortingLayer layer, int order);

  auto operator<=>(const DrawOrder&) const = default;

 private:
  struct Level {
    SortKey key;
    std::vector<int> treePath;

    auto operator<=>(const Level&) const = default;
  };

  float _cameraDepth = 0;
  std::vector<Level> _levels;
};

/// The stage that the nearest canvas at or above the node sets.
Stage StageOf(const Node& node);

}  // namespace ember
