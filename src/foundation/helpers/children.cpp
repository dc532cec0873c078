/*
 * Walks a node's children to destroy them, or its whole subtree to switch it on or off, parent
 * before children.
 */
#include "foundation/helpers/children.h"

#include "engine/data/field_types.h"

namespace ember {
namespace {

void SwitchAll(Node& node, bool isActive) {
  node.SetActive(isActive);
  for (Node* child : node.Children()) SwitchAll(*child, isActive);
}

}  // namespace

void Extensions::DestroyChilds(Node& transform, bool immediate) {
  // A copy, because detaching a child changes the parent's own list during the loop.
  const std::vector<Node*> children = transform.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (immediate) {
      (*child)->SetActive(false);
      (*child)->SetParent(nullptr);
    }
    (*child)->Destroy();
  }
}

void SetActiveAllChildrens::SetActive(Node& tr) { SwitchAll(tr, true); }

void SetActiveAllChildrens::SetDisactive(Node& tr) { SwitchAll(tr, false); }

void SetActiveAllChildrens::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  // Data calls the actions by these strings, so their spelling must stay.
  fields.Action("SetActive", this, &SetActiveAllChildrens::SetActiveAt);
  fields.Action("SetDisactive", this, &SetActiveAllChildrens::SetDisactiveAt);
}

}  // namespace ember
