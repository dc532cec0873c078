#include "events/buttons/levels_passing_event_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_fields.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/levels_passing_reward_element.h"
#include "foundation/log.h"

namespace ember {
namespace {

Routine ShowNextChest(Ref<LevelsPassingEventButton> button) {
  co_await NextFrame{};
  if (!button) co_return;
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const std::shared_ptr<MiniEventData> data = player.hasMiniEventsListData() && player.miniEventsListData().value
                                                  ? player.miniEventsListData().value->GetEvent(button->eventId)
                                                  : nullptr;
  if (!data) {
    Log::MessageError("LevelsPassingEventButton: no saved state for " + button->eventId);
    co_return;
  }
  const int grade = data->Grade;
  if (grade < 0 || grade >= static_cast<int>(button->statesPrefabs.size()) || !button->root) co_return;
  button->statesPrefabs[static_cast<std::size_t>(grade)].Instantiate(button->root.Get()).SetBigState();
}

}  // namespace

void LevelsPassingEventButton::Describe(Fields& fields) {
  EventPopupButton::Describe(fields);
  fields("statesPrefabs", statesPrefabs);
  fields("root", root);
}

void LevelsPassingEventButton::Initialize() {
  EventPopupButton::Initialize();
  StopAllRoutines();
  StartRoutine(ShowNextChest(this));
}

}  // namespace ember
