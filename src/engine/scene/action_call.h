/// A call that is written in data, such as what a button does: {"target": "/", "action": "SetTab", "argument": 2}.
///
/// It goes to the first behaviour of the target that lists the action in its `Describe`. The target is the caller's own
/// node unless another is given. Every node has the action "SetActive".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/data/fields.h"

namespace ember {

class Node;

/// Empty when no behaviour of the node has an action of that name.
NamedAction FindAction(Node& node, std::string_view action);

struct ActionCall {
  Ref<Node> target;
  std::string action;
  Json argument;

  /// Does nothing when the target is gone. An error is logged.
  void Invoke() const;
};

template <>
struct FieldType<ActionCall> {
  static void Read(ActionCall& call, const Json& json, Reader& reader);
  static void Copy(const ActionCall& from, ActionCall& to, const Counterparts& counterparts);
};

}  // namespace ember
