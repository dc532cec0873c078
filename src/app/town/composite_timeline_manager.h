/// The town's timelines by id, across all loaded scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/town/composite_manager.h"

namespace ember {

class Fields;
class TimelineDirector;

/// A director of a scene under the id by which the story plays it.
struct TimelinePair {
  std::string Id;
  Ref<TimelineDirector> Timeline;

  void Describe(Fields& fields);
};

using TimelinePairs = std::vector<TimelinePair>;

/// The timelines of one scene.
class ITimeLineManager : public Object {
 public:
  virtual Ref<TimelineDirector> ById(std::string_view id) const = 0;
  virtual bool HasWithId(std::string_view id) const = 0;
  /// In order.
  virtual TimelinePairs All() const = 0;
};

class CompositeTimelineManager final : public CompositeManager<ITimeLineManager> {
 public:
  /// The scenes' registries, in the order in which they were added.
  std::vector<ITimeLineManager*> TimelineManagers() const { return Managers(); }

  /// Absent for an unknown id.
  Ref<TimelineDirector> ById(std::string_view id) const {
    const ITimeLineManager* manager = FirstWith(id);
    return manager ? manager->ById(id) : Ref<TimelineDirector>();
  }

  /// Scene by scene.
  TimelinePairs All() const {
    TimelinePairs all;
    for (const ITimeLineManager* manager : Managers()) {
      for (TimelinePair& pair : manager->All()) all.push_back(std::move(pair));
    }
    return all;
  }
};

}  // namespace ember
