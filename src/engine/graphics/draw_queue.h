/// The running drawables of all scenes in the order of drawing, each with its stage and the masks that reach it. It is
/// gathered anew for each picture and holds plain pointers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/draw_order.h"

namespace ember {

class OrthoCamera;
class SpriteMask;

class DrawQueue final {
 public:
  struct Item {
    const Drawable* drawable = nullptr;
    Stage stage;
    int group = 0;
    /// Of its node's layer, among `_layers`.
    std::uint32_t layer = 0;
    /// Its `WorldBounds`, asked for while gathering, when the drawable and its node have just been read: most of the
    /// town lies outside the view, and reading each of those again to cull it would cost more than the asking.
    std::optional<Rect> bounds;
  };

  void Gather();

  const std::vector<Item>& Items() const { return _items; }
  std::vector<const SpriteMask*> MasksOf(const Item& item) const;
  /// Whether `camera` sees the layer of the item's node. Each camera is asked of every item, and the layers are few:
  /// what one camera sees of each is worked out once, for as long as it is asked in a row.
  bool Sees(const OrthoCamera& camera, const Item& item) const;

 private:
  static constexpr int kNoGroup = -1;

  /// What a node takes over from its ancestors.
  struct Inherited {
    int group = 0;
    int bodyRank = 0;
    Stage stage;
  };

  /// A drawable or, without one, the group that `item` names.
  struct Member {
    SortKey key;
    Item item;
  };

  struct Group {
    int parent = kNoGroup;
    std::vector<Member> members;
    std::vector<const SpriteMask*> masks;
    /// The places of the members in the order of drawing, when they do not come in it. Kept from picture to picture:
    /// the group that opens in the same place is mostly the same, and its order has hardly changed.
    std::vector<std::uint32_t> order;
  };

  void Visit(const Node& node, Inherited inherited);
  void TakeParts(const Node& node, Inherited& inherited);
  int OpenGroup(int parent);
  void Flatten(int group);
  /// Sorts `group.order` as a stable sort would sort the members, starting from the order of the last picture.
  static void Order(Group& group);
  /// The place of the node's layer among `_layers`, which takes it in if it is new.
  std::uint32_t LayerOf(const Node& node);

  /// The first holds all that is in no sorting group. Those from `_groupCount` on are spare.
  std::vector<Group> _groups;
  int _groupCount = 0;
  std::vector<const PicturePart*> _partsOfNode;
  std::vector<Item> _items;
  /// The layers of the nodes of the items, each once, in the order met.
  std::vector<std::string> _layers;
  std::uint32_t _lastLayer = 0;
  /// Of each of `_layers`, whether `_seer` sees it.
  mutable const OrthoCamera* _seer = nullptr;
  mutable std::vector<std::uint8_t> _seen;
};

}  // namespace ember
