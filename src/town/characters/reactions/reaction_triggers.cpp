/*
 * Builds triggers from their assets and answers whether each one holds right now. A description's
 * Create passes the data asset's record to the factory asset, whose trigger checks the record's
 * kind in Init and keeps it as constant. Correct then compares that record with the contexts or
 * the character, and a missing record or missing world object makes it false instead of failing.
 * Correct changes nothing: the tap and the level result it reads are removed elsewhere, after a
 * reaction has been queued. The time trigger alone relies on shared state here, a scene clock that
 * must be marked before it is read.
 */
#include "town/characters/reactions/reaction_triggers.h"

#include <algorithm>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "ecs/contexts.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "engine/core/run_local.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/game_time.h"
#include "foundation/authoring_markers.h"
#include "persistence/records/scene_state_data.h"

namespace ember {
namespace {

// Game time at the last MarkSceneLoaded, shared by all time triggers, so marking again restarts
// the wait for each of them.
RunLocal<double> gSceneLoadedAt;

/// The record of the trigger's own kind; a record of another kind is an authoring mistake.
template <class T>
std::shared_ptr<const T> RecordOf(const std::shared_ptr<ReactionTriggerData>& data) {
  // No record is allowed and stays null, which makes the trigger never hold; only a record that
  // exists but has another type throws.
  if (!data) return nullptr;
  auto record = std::dynamic_pointer_cast<const T>(data);
  if (!record) throw DataError("the trigger is given a record of another kind");
  return record;
}

/// Whether the task is known and its flag differs from `except`; never for an unknown task.
template <class Record>
bool QuestFlagHolds(Contexts& contexts, const Record* data, bool (QuestsEntity::*flag)() const) {
  // Tested before the flag so that Except cannot turn an unknown task into one that holds.
  if (!data || !contexts.quests.HasQuest(data->QuestTaskId)) return false;
  const Ref<QuestsEntity> quest = contexts.quests.ById(data->QuestTaskId);
  // With Except false this holds while the flag is set; with Except true it holds while the flag
  // is clear, as false != true.
  return quest && ((*quest).*flag)() != data->Except;
}

}  // namespace

std::shared_ptr<const IReactionTrigger> ReactionTriggerDescription::Create() const {
  if (!Asset) throw MissingError("a trigger without its asset");
  // The record is the data asset's own object and not a copy, so triggers made from the same data
  // asset share it. An error thrown by Init for a wrong record passes through to the caller.
  return Asset->Create(Data ? Data->Create() : nullptr);
}

void ReactionTriggerDescription::Describe(Fields& fields) {
  fields("Asset", Asset);
  fields("Data", Data);
}

void MinimalTimeTriggerData::Describe(Fields& fields) { fields("Min", Min); }
void DistanceToPointTriggerData::Describe(Fields& fields) { fields("point", point, SceneObjectAttribute{}); }
void Match3EndedTriggerData::Describe(Fields& fields) { fields("value", value); }

void QuestActiveTriggerData::Describe(Fields& fields) {
  fields("QuestTaskId", QuestTaskId, QuestTaskAttribute{});
  fields("Except", Except);
}

void QuestCompletedTriggerData::Describe(Fields& fields) {
  fields("QuestTaskId", QuestTaskId, QuestTaskAttribute{});
  fields("Except", Except);
}

void RequireBuildingStateTriggerData::Describe(Fields& fields) {
  fields("SceneObjectId", SceneObjectId, SceneObjectAttribute{});
  fields("PrefabId", PrefabId, PrefabObjectAttribute{});
  fields("Except", Except);
}

void SceneObjectTouchTriggerData::Describe(Fields& fields) {
  fields("TargetSceneObjectId", TargetSceneObjectId, SceneObjectAttribute{});
}

void MinimalTimeTrigger::MarkSceneLoaded() { *gSceneLoadedAt = GameTime::Now(); }

double MinimalTimeTrigger::SinceSceneLoaded() { return GameTime::Now() - *gSceneLoadedAt; }

void MinimalTimeTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  // Unlike the other kinds, a record of another type becomes null here without an error, and the
  // trigger then never holds.
  _data = std::dynamic_pointer_cast<const MinimalTimeTriggerData>(data);
}

bool MinimalTimeTrigger::Correct(Contexts& /*contexts*/, const CharactersEntity& /*character*/) const {
  // The comparison is strict: with Min 5, exactly 5 seconds after the mark is still false and 5.1
  // is true.
  return _data && SinceSceneLoaded() > _data->Min;
}

void DistanceToPointTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<DistanceToPointTriggerData>(data);
}

bool DistanceToPointTrigger::Correct(Contexts& contexts, const CharactersEntity& character) const {
  if (!_data || !character.hasIsoObjectReference() || !character.isoObjectReference().value) return false;
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(_data->point);
  // The object, its view and its placement may each be absent; any gap gives null and the trigger
  // does not hold, so a missing object is not taken for a distant one.
  const IsoObject* place = object && object->View ? object->View->Placement() : nullptr;
  if (!place) return false;
  // A distance of exactly 1 does not hold, while 1.5 does.
  return glm::distance(character.isoObjectReference().value->Position(), place->Position()) > MinDistance;
}

void Match3EndedTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<Match3EndedTriggerData>(data);
}

bool Match3EndedTrigger::Correct(Contexts& contexts, const CharactersEntity& /*character*/) const {
  if (!_data || !contexts.playerData.hasMatchThreeCompleted()) return false;
  const std::shared_ptr<Match3Result>& result = contexts.playerData.matchThreeCompleted().value;
  // Only the Result field is compared; other fields of the record play no part.
  return result && result->Result == _data->value.Result;
}

void QuestActiveTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<QuestActiveTriggerData>(data);
}

bool QuestActiveTrigger::Correct(Contexts& contexts, const CharactersEntity& /*character*/) const {
  return QuestFlagHolds(contexts, _data.get(), &QuestsEntity::isActive);
}

void QuestCompletedTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<QuestCompletedTriggerData>(data);
}

bool QuestCompletedTrigger::Correct(Contexts& contexts, const CharactersEntity& /*character*/) const {
  return QuestFlagHolds(contexts, _data.get(), &QuestsEntity::isCompleted);
}

void RequireBuildingStateTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<RequireBuildingStateTriggerData>(data);
}

bool RequireBuildingStateTrigger::Correct(Contexts& contexts, const CharactersEntity& /*character*/) const {
  if (!_data) return false;
  const Ref<BuildingsEntity> building = contexts.buildings.GetEntityWithId(_data->SceneObjectId);
  // Returns before Except is applied, so a building without state does not satisfy an inverted
  // condition either.
  if (!building || !building->hasStateData() || !building->stateData().value) return false;
  const std::string& look = building->stateData().value->PrefabId;
  // An empty PrefabId matches the look "default" as well as an empty look. With Except true, that
  // same match makes the trigger false.
  const bool matches = look == _data->PrefabId || (_data->PrefabId.empty() && look == "default");
  return matches != _data->Except;
}

void SceneObjectTouchTrigger::Init(std::shared_ptr<ReactionTriggerData> data) {
  _data = RecordOf<SceneObjectTouchTriggerData>(data);
}

bool SceneObjectTouchTrigger::Correct(Contexts& contexts, const CharactersEntity& /*character*/) const {
  if (!_data || !contexts.input.hasObjectClick()) return false;
  // An empty target list never holds, whatever was tapped.
  return std::ranges::find(_data->TargetSceneObjectId, contexts.input.objectClick().ObjectId) !=
         _data->TargetSceneObjectId.end();
}

}  // namespace ember
