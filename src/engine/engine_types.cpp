#include "engine/engine_types.h"

#include "engine/audio/sound_emitter.h"

namespace ember {

void RegisterEngineTypes(TypeRegistry& types) {
  // One line for each folder.
  RegisterAudioTypes(types);
}

}  // namespace ember
