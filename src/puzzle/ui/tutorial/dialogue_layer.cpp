/*
 * Lists the layer's four references under their names for `Fields`, after those of its base; it
 * adds no other behaviour here.
 */
#include "puzzle/ui/tutorial/dialogue_layer.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"

namespace ember {

void DialogueLayer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("canvas", canvas);
  fields("canvasBlack", canvasBlack);
  fields("black", black);
  fields("bubble", bubble);
}

}  // namespace ember
