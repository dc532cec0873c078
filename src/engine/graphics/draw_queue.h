/// The running drawables of all scenes in the order of drawing, each with its stage and the masks that reach it. It is
/// gathered anew for each picture and holds plain pointers.
#pragma once

#include <vector>

#include "engine/graphics/draw_order.h"

namespace ember {

class SpriteMask;

class DrawQueue final {
 public:
  struct Item {
    const Drawable* drawable = nullptr;
    Stage stage;
    int group = 0;
  };

  void Gather();

  const std::vector<Item>& Items() const { return _items; }
  std::vector<const SpriteMask*> MasksOf(const Item& item) const;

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
  };

  void Visit(const Node& node, Inherited inherited);
  void TakeParts(const Node& node, Inherited& inherited);
  int OpenGroup(int parent);
  void Flatten(int group);

  /// The first holds all that is in no sorting group. Those from `_groupCount` on are spare.
  std::vector<Group> _groups;
  int _groupCount = 0;
  std::vector<const PicturePart*> _partsOfNode;
  std::vector<Item> _items;
};

}  // namespace ember
