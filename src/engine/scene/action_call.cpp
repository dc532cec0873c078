/*
 * Finds and runs actions by name, for calls stored as data. Reading a call looks its action up
 * once, so that a wrong name fails there, but the result is not kept: Invoke looks again each
 * time.
 */
#include "engine/scene/action_call.h"

#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

/// The fields of a call as they are written.
struct WrittenCall {
  ActionCall& call;

  void Describe(Fields& fields) {
    fields("target", call.target);
    fields("action", call.action);
    fields("argument", call.argument);
  }
};

NamedAction RequireAction(Node& node, std::string_view action) {
  NamedAction found = FindAction(node, action);
  if (!found) throw MissingError(fmt::format("{} has no action \"{}\"", node.Path(), action));
  return found;
}

}  // namespace

NamedAction FindAction(Node& node, std::string_view action) {
  for (const std::unique_ptr<Behaviour>& behaviour : node.Behaviours()) {
    if (NamedAction found = Fields::FindAction(*behaviour, action)) return found;
  }
  // Reached only when no behaviour lists "SetActive" itself. The closure refers to the node, so it
  // must not outlive it.
  if (action == "SetActive") return [&node](const Json& isActive) { node.SetActive(isActive.AsBool()); };
  return {};
}

void ActionCall::Invoke() const {
  if (!target) return;
  // Copies, because the action may do away with this call.
  const std::string place = fmt::format("the action {} of {}", action, target->Path());
  Guard(place, [&] { RequireAction(*target, action)(Json(argument)); });
}

void FieldType<ActionCall>::Read(ActionCall& call, const Json& json, Reader& reader) {
  // Set before the fields are read, so that a call without a target goes to the reader's node.
  call = {.target = reader.node};
  WrittenCall written{call};
  ReadValue(written, json, reader);
  RequireAction(*call.target, call.action);
}

void FieldType<ActionCall>::Copy(const ActionCall& from, ActionCall& to, const Counterparts& counterparts) {
  to = from;
  // The assignment left the copy aimed at the original's target; this sets it again by way of the
  // counterparts.
  CopyValue(from.target, to.target, counterparts);
}

}  // namespace ember
