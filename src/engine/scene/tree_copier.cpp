/*
 * Copies in two passes. CopyShape puts up the nodes and their behaviours and notes the counterpart
 * of each; the fields follow once that map is complete, so a reference may lead to a node further
 * on in the tree.
 */
#include "engine/scene/tree_copier.h"

#include "engine/scene/scene_fields.h"

namespace ember {

std::unique_ptr<Node> TreeCopier::Copy(const Node& original) {
  TreeCopier copier;
  std::unique_ptr<Node> copy = copier.CopyShape(original);
  for (const auto& [from, to] : copier._behaviours) CopyValue(*from, *to, copier._counterparts);
  return copy;
}

std::unique_ptr<Node> TreeCopier::CopyShape(const Node& original) {
  std::unique_ptr<Node> copy(new Node(original.name));
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->_isActiveSelf = original._isActiveSelf;
  copy->CopyPlace(original);
  // The address stays good while the unique_ptr moves up through Adopt and the return.
  _counterparts.emplace(&original, copy.get());

  for (const std::unique_ptr<Behaviour>& behaviour : original._behaviours) {
    Behaviour& twin = copy->Attach(detail::Downcast<Behaviour>(detail::MakeRecordLike(*behaviour)));
    _counterparts.emplace(behaviour.get(), &twin);
    _behaviours.emplace_back(behaviour.get(), &twin);
  }
  for (const std::unique_ptr<Node>& child : original._children) copy->Adopt(CopyShape(*child));
  return copy;
}

}  // namespace ember
