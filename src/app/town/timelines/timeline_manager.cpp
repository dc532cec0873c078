/*
 * Keeps a scene's timeline directors by id, in a list that is scanned from the front. Registering
 * replaces the director of a known id or appends a new pair, and the lookups share one search. The
 * behaviour adds its manager to the contexts on creation, and the system clears that collection at
 * tear-down.
 */
#include "app/town/timelines/timeline_manager.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void TimelinePair::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Timeline", Timeline);
}

void TimelineManager::RegisterTimeline(std::string_view id, TimelineDirector& director) {
  const auto found = std::ranges::find(_values, id, &TimelinePair::Id);
  if (found != _values.end()) {
    // Replacing in place keeps one pair for the id; a second one at the end would never be found,
    // as the search stops at the first.
    found->Timeline = director;
  } else {
    _values.push_back({std::string(id), director});
  }
}

Ref<TimelineDirector> TimelineManager::ById(std::string_view id) const {
  if (const TimelinePair* pair = Find(id)) return pair->Timeline;
  throw MissingError(fmt::format("There is no timeline with id: {}", id));
}

bool TimelineManager::HasWithId(std::string_view id) const { return Find(id) != nullptr; }

void TimelineManager::Describe(Fields& fields) { fields("_values", _values); }

// The result points into the list, so use it before the next registration, which may move the
// pairs.
const TimelinePair* TimelineManager::Find(std::string_view id) const {
  const auto found = std::ranges::find(_values, id, &TimelinePair::Id);
  return found == _values.end() ? nullptr : &*found;
}

void TimelineManagerView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("TimelineManager", TimelineManager);
}

void TimelineManagerView::OnCreate() { Contexts::sharedInstance().TimelineManager.Add(TimelineManager); }

void InitalizeTimelinesSystem::TearDown() { _contexts.TimelineManager.Clear(); }

}  // namespace ember
