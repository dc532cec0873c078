/// The town's timelines by id, across all loaded scenes.
#pragma once

#include <string_view>

#include "app/town/composite_manager.h"

namespace ember {

class TimelineDirector;

/// The timelines of one scene.
class ITimeLineManager : public Object {
 public:
  virtual Ref<TimelineDirector> ById(std::string_view id) const = 0;
  virtual bool HasWithId(std::string_view id) const = 0;
};

// TODO(#6): list the timelines of all managers.
class CompositeTimelineManager final : public CompositeManager<ITimeLineManager> {
 public:
  /// Absent for an unknown id.
  Ref<TimelineDirector> ById(std::string_view id) const {
    const ITimeLineManager* manager = FirstWith(id);
    return manager ? manager->ById(id) : Ref<TimelineDirector>();
  }
};

}  // namespace ember
