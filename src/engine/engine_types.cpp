/*
 * Fills the given registry with the engine's types by calling the registration function of each
 * folder in turn.
 */
#include "engine/engine_types.h"

#include "engine/animation/animation_types.h"
#include "engine/audio/sound_emitter.h"
#include "engine/graphics/graphics_types.h"
#include "engine/iso/iso_types.h"
#include "engine/widgets/widget_types.h"

namespace ember {

void RegisterEngineTypes(TypeRegistry& types) {
  // One line for each folder.
  RegisterAnimationTypes(types);
  RegisterAudioTypes(types);
  RegisterGraphicsTypes(types);
  RegisterIsoTypes(types);
  RegisterWidgetTypes(types);
}

}  // namespace ember
