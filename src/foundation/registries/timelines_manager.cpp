/*
 * Finds the story's timelines by id. Data gives each one as a plain path, and AfterRead turns the
 * paths into asset references, so it has to run before ById hands out a usable record.
 */
#include "foundation/registries/timelines_manager.h"

#include "engine/animation/timelines/timeline_asset.h"
#include "engine/core/strings.h"
#include "foundation/log.h"

namespace ember {

void TimelinesManager::TimelineObject::Describe(Fields& fields) {
  fields("Id", Id);
  fields("PlayableAsset", path);
}

const TimelinesManager::TimelineObject& TimelinesManager::ById(std::string_view id) const {
  for (const TimelineObject& timeline : _objects) {
    if (EqualsIgnoringCase(timeline.Id, id)) return timeline;
  }
  Log::MessageErrorFormat("No prefab for id: {0}", id);
  return Dummy;
}

void TimelinesManager::Describe(Fields& fields) {
  fields("Dummy", Dummy);
  fields("_objects", _objects);
}

void TimelinesManager::AfterRead() {
  // Dummy is not in _objects, so its reference is made separately.
  Dummy.PlayableAsset = AssetRef<TimelineAsset>(Dummy.path);
  for (TimelineObject& timeline : _objects) timeline.PlayableAsset = AssetRef<TimelineAsset>(timeline.path);
}

}  // namespace ember
