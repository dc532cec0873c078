/*
 * Locks or unlocks buttons at once, or turns a press of a listed button into the end of a stream.
 * Both steps work on groups taken from the UI context when the factories are built. They match
 * names differently: the lock compares one name per button, while the wait accepts either of a
 * button's two names.
 */
#include "town/quests/actions/button_actions.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

using Has = GameUIMatcher;

}  // namespace

const std::string& ButtonName(const GameUIEntity& button) {
  return button.hasRealName() ? button.realName().value : button.name().value;
}

bool IsListed(const std::vector<std::string>& ids, const std::string& name) {
  return std::ranges::find(ids, name) != ids.end();
}

void WaitClickOnButtonAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("ButtonIds", ButtonIds);
}

void BlockButtonAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("isBlocking", isBlocking);
  fields("exceptMode", exceptMode);
  fields("globalBlocking", globalBlocking);
  fields("ButtonIds", ButtonIds);
}

WaitClickOnButtonAsyncDirectorFactory::WaitClickOnButtonAsyncDirectorFactory(Contexts& contexts)
    : _contexts(contexts), _clicks(contexts.gameUI.Group(Has::AllOf(Has::Button(), Has::Name(), Has::Click()))) {}

Stream WaitClickOnButtonAsyncDirectorFactory::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* questPostActionDescription) const {
  // Copied out of the step, so the stream holds its own ids when it runs later.
  const std::vector<std::string> ids = DescriptionAs<WaitClickOnButtonAction>(questPostActionDescription).ButtonIds;
  return Stream::Create([&clicks = _clicks, ids](const Observer& observer) {
    clicks.entered.Add(observer.Owner(), [observer, ids](GameUIEntity& button, const ComponentChange&) {
      const bool isAwaited =
          IsListed(ids, button.name().value) || (button.hasRealName() && IsListed(ids, button.realName().value));
      if (isAwaited) observer.Complete();
    });
  });
}

BlockButtonActionSyncDirector::BlockButtonActionSyncDirector(Contexts& contexts)
    : _contexts(contexts), _buttons(contexts.gameUI.Group(Has::AllOf(Has::Button(), Has::Name()))) {}

void BlockButtonActionSyncDirector::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<BlockButtonAction>(questPostActionDescription);
  // Written by each such step, so a later one that leaves it false lifts a global lock set
  // earlier.
  _contexts.GlobalButtonsBlocking = action.globalBlocking;
  for (GameUIEntity& button : _buttons.Entities()) {
    // With A listed and the defaults, A is unlocked and B locked. With `exceptMode` off, B keeps
    // the state it had. With `isBlocking` off, both are unlocked whatever the list says.
    if (IsListed(action.ButtonIds, ButtonName(button)) || !action.isBlocking) {
      button.SetBlocked(false);
    } else if (action.exceptMode) {
      button.SetBlocked(true);
    }
  }
}

}  // namespace ember
