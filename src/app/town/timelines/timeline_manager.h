/// The story's timelines of one scene, by id, and the behaviour that makes them known to the whole game.
#pragma once

#include "app/town/composite_timeline_manager.h"
#include "engine/entities/system.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Contexts;

class TimelineManager final : public ITimeLineManager {
 public:
  /// Gives the id to this director, in place of any other.
  void RegisterTimeline(std::string_view id, TimelineDirector& director);

  /// Throws `MissingError` for an unknown id.
  Ref<TimelineDirector> ById(std::string_view id) const override;
  bool HasWithId(std::string_view id) const override;
  TimelinePairs All() const override { return _values; }

  void Describe(Fields& fields);

 private:
  const TimelinePair* Find(std::string_view id) const;

  TimelinePairs _values;
};

class TimelineManagerView final : public Behaviour {
 public:
  ember::TimelineManager TimelineManager;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

/// Forgets the scenes' timelines when the town ends.
class InitalizeTimelinesSystem final : public System {
 public:
  explicit InitalizeTimelinesSystem(Contexts& contexts) : _contexts(contexts) {}

  void TearDown() override;

 private:
  Contexts& _contexts;
};

}  // namespace ember
