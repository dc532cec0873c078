/*
 * Turns a move description into a chain of streams: an optional jump off the seat, the walk, and
 * an optional jump onto the target seat. The walk is a tween sequence with one tween for each
 * step, laid out in full before its closing call is added, and that call ends the animation and
 * completes the stream. Cells for the path search come from rounding positions up, and path
 * targets are shifted back by kOffset, so the two must stay in agreement. The map of current walks
 * lets a new walk kill the earlier one of the same character.
 */
#include "town/characters/moves/move_action.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/view_instance.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/animation/ease.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "foundation/authoring_markers.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"
#include "town/characters/moves/walk_helpers.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/characters/paths/path_finder.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

/// Keeps the camera's zoom while it follows.
constexpr float kKeepZoom = -1;

// Step times are divided by this value, so it has to stay above zero: 0 would give an endless step
// and a negative number a negative time.
float Coefficient(const MoveDescription& description) {
  return description.CommonSpeedCoeff > 0 ? description.CommonSpeedCoeff : 1;
}

/// A walk that takes no time at all would never end; authored data may leave the speed out.
float SpeedOf(const MoveDescription& description) {
  return description.Speed > 0 ? description.Speed : MoveDescription::kDefaultSpeed;
}

// The adaptive speed replaces Speed altogether. Callers pass the number of steps still to go, the
// current one included, and not a measured length.
float StepSpeed(const MoveDescription& description, float distanceLeft) {
  return description.AdaptiveSpeed ? MoveActionProcessor::CalculateAdaptiveSpeed(distanceLeft) : SpeedOf(description);
}

// Rounding up undoes the kOffset shift of a path walk: a walker sent to cell (3, 4) stands at
// (2.8, 3.8), which rounds up to (3, 4) again. Rounding down would give (2, 3).
Vec2i CellOf(Vec3 position) {
  return {static_cast<int>(std::ceil(position.x)), static_cast<int>(std::ceil(position.y))};
}

Vec3 CellPoint(Vec2i cell) { return Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y), 0); }

/// Straight on, in steps of at most one cell along each axis.
void AppendStraightWalk(const TweenSequence& sequence, IsoObject& walker, Vec3 from, Vec3 to,
                        const MoveDescription& description, float coefficient) {
  const Vec3 way = to - from;
  // The longer axis sets the number of steps. A way of (3, 1.5) gives 3 steps of (1, 0.5) each,
  // and the last one ends on the point itself, with no kOffset taken off.
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(way.x), std::abs(way.y))));
  // Start and end agree in x and y here, and going on would divide by zero.
  if (steps == 0) return;
  const Vec3 step = way / static_cast<float>(steps);
  Vec3 target = from;
  for (int left = steps; left >= 1; --left) {
    target += step;
    // Time is length over speed, shortened by the coefficient: a step of length 1 at speed 2 with
    // coefficient 2 takes 0.25 seconds. A diagonal step is longer and takes more time, so the pace
    // stays even.
    const float seconds = glm::length(step) / StepSpeed(description, static_cast<float>(left)) / coefficient;
    sequence.Append(WalkHelpers::MoveTween(walker, target, seconds));
  }
}

/// Cell by cell along the path, and last onto the point itself at the speed of the last step.
void AppendPathWalk(const TweenSequence& sequence, IsoObject& walker, const CellPath& path, Vec3 point,
                    const MoveDescription& description, float coefficient) {
  const int count = static_cast<int>(path.size());
  float speed = SpeedOf(description);
  for (int i = 1; i < count; ++i) {
    // With 5 cells in the path the steps see 4, 3, 2 and 1 left, so the adaptive speeds are 3, 2,
    // 2 and 1. The value outlives the loop because the closing tween uses it too.
    speed = StepSpeed(description, static_cast<float>(count - i));
    const float seconds = glm::distance(Vec2(path[i]), Vec2(path[i - 1])) / speed / coefficient;
    sequence.Append(WalkHelpers::MoveTween(walker, CellPoint(path[i]) - MoveActionProcessor::kOffset, seconds));
  }
  // Both ends of this stretch are shifted by the same kOffset, so the unshifted distance is the
  // right one. From cell (5, 5) to a point at (4.6, 4.2) it is about 0.89, or 0.45 seconds at
  // speed 2.
  const float lastSeconds = glm::distance(CellPoint(path.back()), point) / speed;
  sequence.Append(WalkHelpers::MoveTween(walker, point - MoveActionProcessor::kOffset, lastSeconds));
}

/// The point to walk to, or none after logging what is missing.
const IsoObject* TargetPoint(const SceneObject* target, const MoveDescription& description, const std::string& id) {
  if (!target || !target->View) {
    EngineLog::Error("Can't move character: " + id + ". Can't find TargetPoint: " + description.TargetPointId);
    return nullptr;
  }
  const IsoObject* localPoint = target->View->PointById(description.LocalPointId);
  if (!localPoint) {
    EngineLog::Error("Can't move character: " + id + ". Can't find localPoint: " + description.LocalPointId + " for " +
                     description.TargetPointId);
  }
  return localPoint;
}

/// The cells from start to end. When the search could offer only the end itself, the walker heads straight there.
CellPath WalkPath(Contexts& contexts, Vec2i startCell, Vec2i endCell, const MoveDescription& description,
                  const std::string& id) {
  const GridDataCollection noGrids;
  // With no grid collection in the input context the search still runs, on an empty collection
  // that has to live until the search is done.
  const GridDataCollection& grids =
      contexts.input.hasGridDataCollection() ? *contexts.input.gridDataCollection().value : noGrids;
  CellPath path = PathFinder::FindPath(grids, startCell, endCell);
  if (path.size() == 1 && path.front() == endCell) {
    EngineLog::Warning(fmt::format("Can't find path for character:{} from ({}, {}) to {}({}=({}, {}))", id, startCell.x,
                                   startCell.y, description.TargetPointId, description.LocalPointId, endCell.x,
                                   endCell.y));
    // AppendPathWalk starts at index 1 and measures from the cell before, so the start must be in
    // front for this stretch to be walked. It becomes one single step: (0, 0) to (3, 4) is 5 long
    // and takes 2.5 seconds at speed 2. An adaptive walk sees one step left and uses speed 1.
    path.insert(path.begin(), startCell);
  }
  return path;
}

}  // namespace

std::shared_ptr<SceneObject> MoveDescription::GetTarget() const {
  return Contexts::sharedInstance().SceneObjectManager.ById(TargetPointId);
}

std::string MoveDescription::ToString() const {
  return fmt::format("{}: TargetPointId: {} LocalPointId: {} Speed: {} Follow: {} SitIfCan: {} IgnorePathfinding: {}",
                     "MoveDescription", TargetPointId, LocalPointId, Speed, Follow, SitIfCan, IgnorePathfinding);
}

std::shared_ptr<MoveDescription> MoveDescription::Clone() const {
  auto clone = std::make_shared<MoveDescription>();
  clone->TargetPointId = TargetPointId;
  clone->Speed = Speed;
  clone->Follow = Follow;
  clone->SitIfCan = SitIfCan;
  return clone;
}

void MoveDescription::Describe(Fields& fields) {
  fields("TargetPointId", TargetPointId, SceneObjectAttribute{});
  fields("MoveName", MoveName);
  fields("LocalPointId", LocalPointId);
  fields("Speed", Speed);
  fields("Follow", Follow);
  fields("SitIfCan", SitIfCan);
  fields("IgnorePathfinding", IgnorePathfinding);
  fields("AdaptiveSpeed", AdaptiveSpeed);
  fields("CommonSpeedCoeff", CommonSpeedCoeff);
}

Stream MoveActionProcessor::MoveToPointByPath(AIEntity& entity,
                                              std::shared_ptr<const MoveDescription> moveDescription) {
  // The list of steps is put together when the stream starts, so whether the character sits is
  // read then and not when the action was requested.
  return Stream::Defer([this, request = Ref<AIEntity>(entity), moveDescription] {
    CharactersEntity& character = CharacterOf(*request);
    std::vector<Stream> steps;
    if (character.isSitting()) steps.push_back(JumpOff(character));
    steps.push_back(GoTo(character, moveDescription));

    if (moveDescription->SitIfCan) {
      const std::shared_ptr<SceneObject> target = _contexts.SceneObjectManager.ById(moveDescription->TargetPointId);
      // The target's type and its seat are checked before the walk begins, not on arrival. A
      // target of another type adds no sitting step and logs nothing.
      if (target && target->Is(SceneObjectType::Point) && target->View) {
        auto* seat = dynamic_cast<PointViewInstance*>(target->View->ViewInstance.Get());
        if (!seat) {
          EngineLog::Error("You try to go to point: " + moveDescription->TargetPointId +
                           " but it has no PointViewInstance component on it");
        } else if (seat->CanSit) {
          // Only the stream is made here; JumpTo defers its work, so the character turns and sits
          // after the walk before it has completed.
          steps.push_back(JumpTo(character, *seat));
        }
      }
    }
    return Stream::Concat(std::move(steps));
  });
}

Stream MoveActionProcessor::GoTo(CharactersEntity& character, std::shared_ptr<const MoveDescription> moveDescription) {
  return Stream::Create(
      [this, character = Ref<CharactersEntity>(character), moveDescription](const Observer& observer) {
        // The character may be gone by the time the walk's turn comes. Completing lets the chain
        // go on.
        if (!character) return observer.Complete();
        CharactersEntity& walker = *character;
        const MoveDescription& description = *moveDescription;
        WalkHelpers::StopTimeline(walker);
        const float coefficient = Coefficient(description);
        const std::string& id = walker.character().value->Id;

        const std::shared_ptr<SceneObject> target = _contexts.SceneObjectManager.ById(description.TargetPointId);
        // Comes before the path search below, and is done again when the walk ends.
        WalkHelpers::FreeCellsUnder(_contexts, walker);
        const IsoObject* localPoint = TargetPoint(target.get(), description, id);
        // Leaves before the walking state is switched on, so there is nothing to undo but the
        // timeline is already stopped. The walk completes and does not fail.
        if (!localPoint) return observer.Complete();

        if (description.Follow) {
          _contexts.FollowCharacter(walker, kKeepZoom);
        } else if (_contexts.input.hasCamera()) {
          _contexts.RemoveFollowCamera(&walker);
        }
        SetAnimation(walker, description.MoveName, true, coefficient);

        IsoObject& isoObject = *walker.isoObjectReference().value;
        const Vec3 point = localPoint->Position();
        const Vec3 start = isoObject.Position();
        // A walker that arrived at point (3, 4) by path stands at (2.8, 3.8), about 0.28 away, so
        // sending it there again ends here. The walking state set above has to be taken back
        // first.
        if (glm::distance(start, point) < kIgnoreMoveThreshold) {
          WalkHelpers::FreeCellsUnder(_contexts, walker);
          SetAnimation(walker, description.MoveName, false, coefficient);
          return observer.Complete();
        }

        // Two sequences moving the same iso object would pull it both ways, so the earlier one is
        // killed before the new one takes its place in the map.
        if (const auto earlier = characterMoves.find(&walker); earlier != characterMoves.end()) earlier->second.Kill();
        const TweenSequence sequence(isoObject);
        characterMoves.insert_or_assign(&walker, sequence);
        if (description.IgnorePathfinding) {
          AppendStraightWalk(sequence, isoObject, start, point, description, coefficient);
        } else {
          const CellPath path = WalkPath(_contexts, CellOf(start), CellOf(point), description, id);
          AppendPathWalk(sequence, isoObject, path, point, description, coefficient);
        }
        // Added last, so it runs after the final step. It holds the description and the character
        // reference itself, since the call that started the walk has long returned.
        sequence.AppendCall(&isoObject, [contexts = &_contexts, character, moveDescription, coefficient, observer] {
          if (character) {
            WalkHelpers::FreeCellsUnder(*contexts, *character);
            SetAnimation(*character, moveDescription->MoveName, false, coefficient);
          }
          observer.Complete();
        });
      });
}

// The limits themselves belong to the slower side: 8 gives 4, 7 gives 3, 3 gives 2 and 1 gives 1.
float MoveActionProcessor::CalculateAdaptiveSpeed(float distanceLeft) {
  constexpr float kFar = 7;
  constexpr float kMiddle = 3;
  constexpr float kNear = 1;
  if (distanceLeft > kFar) return 4;
  if (distanceLeft > kMiddle) return 3;
  if (distanceLeft > kNear) return 2;
  return 1;
}

// Start and stop must come in pairs with the same animation name: on stop, a name that is not
// empty is what tells it to stop the timeline.
void MoveActionProcessor::SetAnimation(CharactersEntity& character, const std::string& moveAnimation, bool isStart,
                                       float speedCoeff) {
  character.SetWalking(isStart);
  if (!isStart) {
    if (character.hasWalkingSpeed()) character.RemoveWalkingSpeed();
    if (!moveAnimation.empty()) WalkHelpers::StopTimeline(character, false);
    return;
  }
  // The walking state and speed are set even when no animation can be played. Each exit below
  // leaves the character walking without one.
  character.ReplaceWalkingSpeed(speedCoeff);
  if (moveAnimation.empty()) return;
  const AssetRef<TimelineAsset> timeline =
      CharacterDescriptionHelper::GetAnimation(*character.character().value, moveAnimation);
  if (!timeline) {
    EngineLog::Error(fmt::format("No animation {} for {}", moveAnimation, character.character().value->Id));
    return;
  }
  if (!character.hasCharacterView() || !character.characterView().value) return;
  CharacterViewInstance& view = *character.characterView().value;
  if (!view.Director) return;
  view.Director->SetPerformer(view.Animator.Get());
  if (view.Animator) view.Animator->speed = speedCoeff;
  view.Director->SetTimeline(timeline);
  // The walk's length does not depend on the clip, so it loops until the stopping call.
  view.Director->Play(timeline, TimelineWrap::Loop);
}

Stream MoveActionProcessor::JumpOff(CharactersEntity& character) {
  // The sitting flag is cleared only after the jump has played; JumpTo does the reverse and sets
  // it before its animation.
  return WalkHelpers::PlayJumpOffAnimationAsObservable(character).Then(
      Stream::Do([character = Ref<CharactersEntity>(character)] {
        if (character) character->SetSitting(false);
      }));
}

Stream MoveActionProcessor::JumpTo(CharactersEntity& character, PointViewInstance& pointViewInstance) {
  return Stream::Defer(
      [character = Ref<CharactersEntity>(character), seat = Ref<PointViewInstance>(pointViewInstance)] {
        if (!character || !seat) return Stream();
        // The facing comes from the seat and is read on arrival, before the jump animation is
        // asked for.
        character->ReplaceForwardVector(CharactersHelper::GetForwardVectorForDirection(seat->SitDirection));
        character->SetSitting(true);
        return WalkHelpers::PlayJumpToAnimationAsObservable(*character);
      });
}

}  // namespace ember
