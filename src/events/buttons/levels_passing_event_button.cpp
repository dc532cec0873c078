/*
 * Puts up a chest picked by the saved grade: `Initialize` queues the showing through the base
 * class, which calls `ShowSavedState` a frame later if the record exists.
 */
#include "events/buttons/levels_passing_event_button.h"

#include "engine/scene/scene_fields.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/levels_passing_reward_element.h"

namespace ember {

void LevelsPassingEventButton::Describe(Fields& fields) {
  EventPopupButton::Describe(fields);
  fields("statesPrefabs", statesPrefabs);
  fields("root", root);
}

void LevelsPassingEventButton::Initialize() {
  EventPopupButton::Initialize();
  ShowSavedStateNextFrame("LevelsPassingEventButton: no saved state for " + eventId);
}

void LevelsPassingEventButton::ShowSavedState(const MiniEventData& data) {
  const int grade = data.Grade;
  // The number of steps reached is also the index of the next one: grade 0 takes the first
  // template. With three templates, grade 3 has no next step and nothing is put up.
  if (grade < 0 || grade >= static_cast<int>(statesPrefabs.size()) || !root) return;
  statesPrefabs[static_cast<std::size_t>(grade)].Instantiate(root.Get()).SetBigState();
}

}  // namespace ember
