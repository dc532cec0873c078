/*
 * Builds the playable form of a task from its authored actions. The factory appends the steps of
 * each action to one growing list, and Play then joins that list into a single chain. Where the
 * following action has something to foresee, the steps just appended are folded into one stream
 * that keeps calling its foreseer while they play.
 */
#include "town/quests/director/quest_director.h"

#include <functional>
#include <vector>

#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "foundation/log.h"
#include "town/quests/director/quest_action_factory.h"
#include "town/quests/quest_description.h"

namespace ember {
namespace {

/// Plays the step, and has `foresee` called as it begins and in every tick until it ends.
Stream Foreseeing(Stream step, std::function<void()> foresee) {
  // The first call comes before the step is subscribed, so even a step that completes at once has
  // had its foreseer called. The later calls hang on the observer's owner.
  return Stream::Create([step = std::move(step), foresee = std::move(foresee)](const Observer& observer) {
    foresee();
    Stream::EveryTick(TickPhase::LateUpdate).Subscribe(observer.Owner(), {.onNext = foresee});
    step.Subscribe(observer.Owner(), observer.Relay());
  });
}

}  // namespace

QuestDirector::QuestDirector(Contexts& contexts, std::shared_ptr<const QuestActionFactory> questActionFactory)
    : _contexts(contexts), _questActionFactory(std::move(questActionFactory)) {}

Stream QuestDirector::Play(QuestsEntity& questsEntity) const {
  if (!questsEntity.hasQuestTaskDescription() || !questsEntity.questTaskDescription().value) {
    throw EngineError("QuestEntity should have QuestTaskDescription component");
  }
  const QuestTaskDescription& task = *questsEntity.questTaskDescription().value;
  if (task.PostActions.empty()) {
    Log::MessageErrorFormat("No actions for task: {0}", task.Id);
    return {};
  }
  std::vector<Stream> steps;
  const auto& actions = task.PostActions;
  for (std::size_t index = 0; index < actions.size(); ++index) {
    const std::size_t first = steps.size();
    _questActionFactory->AppendSteps(questsEntity, actions[index], steps);
    // What the next step shows first is brought in while this one plays.
    const QuestPostActionDescription* next = index + 1 < actions.size() ? actions[index + 1].get() : nullptr;
    std::function<void()> foresee = next ? _questActionFactory->ForeseerOf(*next) : nullptr;
    // An action that appended nothing has no stream to carry the foreseer. Otherwise the action's
    // own tail of the list becomes one entry: with first = 2 and five steps in the list, entries 2
    // to 4 are joined and the list shrinks to three.
    if (!foresee || steps.size() == first) continue;
    std::vector<Stream> own(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
    steps.resize(first);
    steps.push_back(Foreseeing(Stream::Concat(std::move(own)), std::move(foresee)));
  }
  return Stream::Concat(std::move(steps));
}

}  // namespace ember
