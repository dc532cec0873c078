/// Copies of a node that does nothing but give off particles, kept once they have played to be played again: a burst
/// left behind where something flew costs neither a copy of a tree nor a destruction once the pool is warm.
///
/// A copy handed out again is as a new one would be. It comes last among its parent's children, with the local turn
/// and scale of what it copies, its emitters rewound and taking their turns as though created now, so that it draws
/// the same particles, from the same random numbers, as a fresh copy would.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/node.h"

namespace ember {

class BurstPool final : public Object {
 public:
  /// Whether copies of `original` can be kept: a node without children whose behaviours are all particle emitters.
  static bool Keeps(const Node& original);

  /// An inactive copy of `original`, which `Keeps`, as the last child of `parent`. `kind` names what all the copies
  /// kept for it are copies of: `original` itself, or the template that `original` was made from and left as it was.
  Node& Take(const Node& original, const Node& kind, Node& parent);
  /// Puts away a copy that `Take` handed out for `kind`, inactive, to be handed out again.
  void PutBack(Node& copy, const Node& kind);

 private:
  /// The idle copies of one kind. A copy goes with its scene, and a shelf with its kind.
  struct Shelf {
    Ref<const Node> kind;
    std::vector<Ref<Node>> idle;
  };

  Shelf& ShelfOf(const Node& kind);
  static Node* TakeIdle(Shelf& shelf);

  std::vector<Shelf> _shelves;
};

}  // namespace ember
