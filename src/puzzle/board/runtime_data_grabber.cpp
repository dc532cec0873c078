/*
 * Finds the scene's hub on demand and remembers it for later calls.
 */
#include "puzzle/board/runtime_data_grabber.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/run_time_data.h"

namespace ember {

RunTimeData* RuntimeDataGrabber::GrabRunTimeData() {
  if (RunTimeData* cached = RunTimeDataRef.Get()) return cached;
  Scene* scene = GetNode().GetScene();
  RunTimeData* found = scene ? scene->FindFirst<RunTimeData>(Among::All) : nullptr;
  // A failed search stores null, so the next call searches again, as it does once a cached hub is
  // gone.
  RunTimeDataRef = found;
  return found;
}

void RuntimeDataGrabber::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("RunTimeDataRef", RunTimeDataRef);
}

}  // namespace ember
