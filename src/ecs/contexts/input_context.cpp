/*
 * Turns input blocks, reaction checks and taps into entities and components that other code can
 * watch.
 */
#include "ecs/contexts/input_context.h"

#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Input, EMBER_INPUT_COMPONENTS)

void CameraBoundsComponent::Describe(Fields& fields) { fields("CameraBounds", CameraBounds); }

void SceneMasterComponent::Describe(Fields& fields) { fields("SceneMasterGameobject", SceneMasterGameobject); }

InputContext::InputContext() : _blockers(Group(InputMatcher::UserInputFobbiden())) {}

// Each call makes a separate blocker, so with two alive, destroying one still leaves input
// forbidden.
InputEntity& InputContext::CreateInputBlocker() {
  InputEntity& blocker = CreateEntity();
  blocker.SetUserInputFobbiden(true);
  Log::MessageFormat("Create inpute blocker: {0}", blocker.ToString());
  return blocker;
}

void InputContext::CheckReactions() { CreateEntity().SetReactionUpdate(true); }

void InputContext::Click(std::string sceneObjectId) {
  // The id is stored before the reaction request is made, so whoever handles the request finds
  // this tap and not the previous one.
  ReplaceObjectClick(std::move(sceneObjectId));
  CheckReactions();
}

}  // namespace ember
