/*
 * Starts one timer with the `Time` that the scene data gave and destroys its node when it ends.
 */
#include "puzzle/boosters/self_destroy.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void SelfDestroy::OnStart() {
  CallAfter(Time, [this] { GetNode().Destroy(); });
}

void SelfDestroy::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Time", Time);
}

}  // namespace ember
