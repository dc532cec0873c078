/*
 * Sends a character round a list of points, a set number of times or without end. Play picks the
 * repeating form, both forms repeat the stream of one pass, and a pass is a chain of legs. A leg
 * is an optional wait, an optional nested action, a straight walk and another optional nested
 * action. Passes and legs are deferred, so each repeat builds its work again and checks that the
 * requesting entity still exists.
 */
#include "town/characters/moves/patrolling_action.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/animation/ease.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "foundation/authoring_markers.h"
#include "town/characters/actions/action_factory.h"

namespace ember {
namespace {

/// The point of a leg, or none after logging what is missing.
const IsoObject* FindPoint(Contexts& contexts, const RoutePointDescription& routePoint) {
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(routePoint.PointId);
  if (!object || !object->View) {
    EngineLog::Error("A patrol can't find the point: " + routePoint.PointId);
    return nullptr;
  }
  const IsoObject* point = object->View->PointById(routePoint.LocalPointId);
  if (!point) EngineLog::Error("There is no localPoint: " + routePoint.LocalPointId + " for " + routePoint.PointId);
  return point;
}

}  // namespace

void RoutePointDescription::Describe(Fields& fields) {
  fields("PointId", PointId, SceneObjectAttribute{});
  fields("LocalPointId", LocalPointId);
  fields("WaitTime", WaitTime);
  fields("Enter", Enter);
  fields("Exit", Exit);
  fields("Speed", Speed);
}

std::string PatrollingActionDescription::ToString() const {
  return fmt::format("PatrollingActionDescription: Points: {} Type: {} Repeat: {}", Points.size(),
                     static_cast<int>(PatrollingType), Repeat);
}

void PatrollingActionDescription::Describe(Fields& fields) {
  fields("Points", Points);
  fields("PatrollingType", PatrollingType);
  fields("Repeat", Repeat);
}

Stream PatrollingActionProcessor::Play(AIEntity& entity,
                                       std::shared_ptr<const PatrollingActionDescription> description) {
  return Stream::Defer([this, request = Ref<AIEntity>(entity), description] {
    if (!request) return Stream();
    // kForever is tested first, so Multiple only gets the other counts, and those of 0 or less end
    // at once there.
    return description->Repeat == PatrollingActionDescription::kForever ? Endless(*request, description)
                                                                        : Multiple(*request, description);
  });
}

Stream PatrollingActionProcessor::Endless(AIEntity& entity,
                                          std::shared_ptr<const PatrollingActionDescription> description) {
  // Without points a pass would complete at once, and repeating it forever would spin without
  // doing anything.
  if (description->Points.empty()) {
    EngineLog::Error("No points in description: " + description->ToString());
    return Stream();
  }
  // Here whatever is not Loop goes there and back, while Multiple throws for a type it does not
  // know.
  const bool andBack = description->PatrollingType != PatrollingType::Loop;
  return Pass(entity, description, andBack).RepeatForever();
}

Stream PatrollingActionProcessor::Multiple(AIEntity& entity,
                                           std::shared_ptr<const PatrollingActionDescription> description) {
  if (description->PatrollingType != PatrollingType::PingPong && description->PatrollingType != PatrollingType::Loop) {
    throw std::out_of_range(fmt::format("PatrollingType: {}", static_cast<int>(description->PatrollingType)));
  }
  if (description->Repeat <= 0) return Stream();
  const bool andBack = description->PatrollingType == PatrollingType::PingPong;
  return Pass(entity, description, andBack).Repeat(description->Repeat);
}

Stream PatrollingActionProcessor::Pass(AIEntity& entity, std::shared_ptr<const PatrollingActionDescription> description,
                                       bool andBack) {
  // Built anew for each pass, when it starts.
  return Stream::Defer([this, request = Ref<AIEntity>(entity), description, andBack] {
    if (!request) return Stream();
    const std::vector<RoutePointDescription>& points = description->Points;
    std::vector<Stream> legs;
    // Room for the longest case: n legs out and n - 1 back.
    legs.reserve(2 * points.size());
    for (const RoutePointDescription& point : points) legs.push_back(MoveToPoint(*request, point));
    // Back again without the last point twice in a row; the next pass starts at the first.
    if (andBack) {
      // Points 0, 1 and 2 give the legs 0, 1, 2, 1, 0. The size is cast before 2 is taken off,
      // because an unsigned size of 1 would wrap round; as an int it gives -1 and a single point
      // has no way back.
      for (int i = static_cast<int>(points.size()) - 2; i >= 0; --i) legs.push_back(MoveToPoint(*request, points[i]));
    }
    return Stream::Concat(std::move(legs));
  });
}

Stream PatrollingActionProcessor::MoveToPoint(AIEntity& entity, const RoutePointDescription& routePoint) {
  const Ref<AIEntity> request(entity);
  // The route point is copied into the stream, so the leg does not lean on the caller's reference
  // when it runs later.
  Stream step = Stream::Defer([this, request, routePoint] {
    if (!request) return Stream();
    std::vector<Stream> parts;
    // Enter runs before the walk to the point begins, and Exit once the walk has completed.
    if (routePoint.Enter) parts.push_back(RunNested(*request, routePoint.Enter));
    parts.push_back(MoveToPointByPath(*request, routePoint));
    if (routePoint.Exit) parts.push_back(RunNested(*request, routePoint.Exit));
    return Stream::Concat(std::move(parts));
  });
  // The wait comes before the whole leg, Enter included, and not after arrival. A time of 0 or
  // less adds no timer.
  return routePoint.WaitTime > 0 ? Stream::Timer(routePoint.WaitTime).Then(std::move(step)) : step;
}

// Goes in a straight line from where the walker is to the point, with no path search or walk
// grids.
Stream PatrollingActionProcessor::MoveToPointByPath(AIEntity& entity, const RoutePointDescription& routePoint) {
  return Stream::Create([this, request = Ref<AIEntity>(entity), routePoint](const Observer& observer) {
    if (!request) return observer.Complete();
    CharactersEntity& character = CharacterOf(*request);
    character.SetWalking(true);
    const IsoObject* point = FindPoint(_contexts, routePoint);
    IsoObject* walker = character.isoObjectReference().value.Get();
    // A missing point ends only this leg: the walking flag set above is cleared again and the
    // stream completes, so the patrol carries on with what comes next.
    if (!point || !walker) {
      character.SetWalking(false);
      return observer.Complete();
    }
    // A speed of nothing would never arrive.
    const float speed = routePoint.Speed > 0 ? routePoint.Speed : RoutePointDescription::kDefaultSpeed;
    // The tween is given a rate instead of a duration, so far points take longer: 6 units at speed
    // 2 take 3 seconds.
    Tweens::Value<Vec3>(
        *walker, [walker] { return walker->Position(); }, [walker](Vec3 at) { walker->SetPosition(at); },
        point->Position(), PerSecond{speed})
        .Eased(Ease::Linear)
        .WhenDone(walker, [character = Ref<CharactersEntity>(character), observer] {
          // The character may have gone during the walk, but the leg still has to complete or the
          // chain would wait for it.
          if (character) character->SetWalking(false);
          observer.Complete();
        });
  });
}

// The nested action gets its stream from the action factory and runs for the same entity, so the
// leg waits for it like for its other parts.
Stream PatrollingActionProcessor::RunNested(AIEntity& entity,
                                            std::shared_ptr<const ICharacterActionDescription> action) {
  return _contexts.aI.actionFactory().value->GetObservable(entity, std::move(action));
}

}  // namespace ember
