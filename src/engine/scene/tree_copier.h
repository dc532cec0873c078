/// Copies a tree of nodes with the stored fields of its behaviours. References inside the tree lead into the copy.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/data/fields.h"

namespace ember {

class Behaviour;

class TreeCopier final {
 public:
  /// The copy has no parent and has not woken.
  static std::unique_ptr<Node> Copy(const Node& original);

 private:
  std::unique_ptr<Node> CopyShape(const Node& original);

  Counterparts _counterparts;
  /// Each original with its copy.
  std::vector<std::pair<const Behaviour*, Behaviour*>> _behaviours;
};

}  // namespace ember
