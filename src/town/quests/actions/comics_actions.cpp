/*
 * Plays comics through the player held by the UI context, and lets a step wait for an event that
 * the player pushes. The player is looked up when a stream runs, not when it is created, so steps
 * can be built before it exists. An event may come before anyone waits for it, so the wait first
 * looks through those already called and only then subscribes.
 */
#include "town/quests/actions/comics_actions.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"
#include "town/story/comics_player.h"

namespace ember {
namespace {

// Throws when the player is missing or null, so callers can use the reference without a check.
ComicsPlayer& Player(const Contexts& contexts) {
  const GameUIContext& ui = contexts.gameUI;
  if (!ui.hasComicsPlayer() || !ui.comicsPlayer().value) throw MissingError("The town has no ComicsPlayer");
  return *ui.comicsPlayer().value;
}

}  // namespace

void PlayComicsAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("ComicsDescription", ComicsDescription);
}

void WaitForComicsEventQuestAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("EventName", EventName);
}

Stream PlayComicsAsyncDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                              const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<PlayComicsAction>(questPostActionDescription);
  if (action.ComicsDescription.IsEmpty()) {
    Log::MessageWarning("Comics description is empty! " + action.ToString());
    return {};
  }
  // Deferred so that `Play` is called only when the step's turn comes; the comic is copied into
  // the closure for that reason.
  return Stream::Defer(
      [&contexts = _contexts, comics = action.ComicsDescription] { return Player(contexts).Play(comics); });
}

std::function<void()> PlayComicsAsyncDirectorFactory::Foreseer(
    const QuestPostActionDescription& questPostActionDescription) const {
  // Unlike `Create`, this answers a step of another class with null instead of an error.
  const auto* action = dynamic_cast<const PlayComicsAction*>(&questPostActionDescription);
  if (!action || action->ComicsDescription.IsEmpty()) return nullptr;
  return [&contexts = _contexts, comics = action->ComicsDescription] {
    const GameUIContext& ui = contexts.gameUI;
    // Without a player this does nothing; the error is left to `Create`'s stream.
    if (ui.hasComicsPlayer() && ui.comicsPlayer().value) ui.comicsPlayer().value->Foresee(comics);
  };
}

Stream WaitForComicsEventQuestActionProcessor::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* questPostActionDescription) const {
  const std::string name = DescriptionAs<WaitForComicsEventQuestAction>(questPostActionDescription).EventName;
  return Stream::Create([&contexts = _contexts, name](const Observer& observer) {
    Log::Message("Start wait for event: " + name);
    ComicsPlayer& player = Player(contexts);
    if (player.EventCalled.contains(name)) {
      Log::Message("But this event was called already - make it complete");
      return observer.Complete();
    }
    player.EventPush.Add(observer.Owner(), [observer, name](const std::string& pushed) {
      // Case is ignored here but not in the look-up above: a wait for "Door" ends on a later
      // "door", but not on one called before.
      if (!EqualsIgnoringCase(pushed, name)) return;
      Log::Message("Action called: " + pushed);
      observer.Complete();
    });
  });
}

}  // namespace ember
