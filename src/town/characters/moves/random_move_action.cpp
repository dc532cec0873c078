/*
 * Turns a random choice among town objects into an ordinary move. One id is drawn and copied with
 * the speed and flags into a fresh move description, whose stream comes from the action factory.
 * All of this happens inside a deferred stream, so the draw is made when the action starts.
 */
#include "town/characters/moves/random_move_action.h"

#include <fmt/format.h>

#include "ecs/contexts/ai_context.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "town/characters/actions/action_factory.h"
#include "town/characters/moves/move_action.h"

namespace ember {

std::string RandomMoveDescription::ToString() const {
  std::string targets;
  for (const std::string& id : TargetPointIds) targets += (targets.empty() ? "" : ", ") + id;
  return fmt::format("RandomMoveDescription: TargetPointIds: {} Speed: {} Follow: {} SitIfCan: {}", targets, Speed,
                     Follow, SitIfCan);
}

void RandomMoveDescription::Describe(Fields& fields) {
  fields("TargetPointIds", TargetPointIds, SceneObjectAttribute{});
  fields("Speed", Speed);
  fields("Follow", Follow);
  fields("SitIfCan", SitIfCan);
}

Stream RandomMoveActionProcessor::Play(AIEntity& entity, std::shared_ptr<const RandomMoveDescription> description) {
  return Stream::Defer([this, request = Ref<AIEntity>(entity), description] {
    // Checked before the draw, because an empty list has no valid index. The failure arises in the
    // deferred stream, not in the call to Play.
    if (description->TargetPointIds.empty()) throw EngineError("A random move has no points to choose from");
    const int index = Random().Range(0, static_cast<int>(description->TargetPointIds.size()));
    auto move = std::make_shared<MoveDescription>();
    move->TargetPointId = description->TargetPointIds[index];
    // Its own default of 0 would be a walk that never arrives.
    if (description->Speed > 0) move->Speed = description->Speed;
    move->Follow = description->Follow;
    move->SitIfCan = description->SitIfCan;
    // The entity may be gone by the time the stream starts; nothing is walked then.
    if (!request) return Stream();
    return _factory.GetObservable(*request, move);
  });
}

}  // namespace ember
