/*
 * Makes a pause by checking the step's class while the chain is built and returning a timer that
 * has yet to begin.
 */
#include "town/quests/actions/timer_action.h"

#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr float kMillisecondsPerSecond = 1000;

}  // namespace

void TimerAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("duration", duration);
}

Stream TimerActionFactory::Create(QuestsEntity& /*questsEntity*/,
                                  const QuestPostActionDescription* questPostActionDescription) const {
  const auto* timer = dynamic_cast<const TimerAction*>(questPostActionDescription);
  if (!timer) throw EngineError("Description is null (questPostActionDescription)");
  // The division is done in float, so a duration of 2500 gives 2.5 seconds.
  return Stream::Timer(static_cast<float>(timer->duration) / kMillisecondsPerSecond);
}

}  // namespace ember
