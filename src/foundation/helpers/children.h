/// Operations on everything below a node.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

namespace Extensions {

/// From the last child to the first. `immediate` has them disabled and out of the tree before this returns.
void DestroyChilds(Node& transform, bool immediate = false);

}  // namespace Extensions

/// Switches a node and each one below it. As an action, it takes a path from this behaviour's node.
class SetActiveAllChildrens final : public Behaviour {
 public:
  static void SetActive(Node& tr);
  static void SetDisactive(Node& tr);

  void Describe(Fields& fields) override;

 private:
  void SetActiveAt(const std::string& path) { SetActive(GetNode().At(path)); }
  void SetDisactiveAt(const std::string& path) { SetDisactive(GetNode().At(path)); }
};

}  // namespace ember
