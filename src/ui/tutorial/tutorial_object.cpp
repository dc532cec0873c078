/*
 * Passes the node's own canvas to TutorialArrows on each enabling; a node without one is left
 * alone.
 */
#include "ui/tutorial/tutorial_object.h"

#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "ui/tutorial/tutorial_arrows.h"

namespace ember {

void TutorialObject::OnEnable() {
  if (Canvas* canvas = GetNode().Get<Canvas>()) TutorialArrows::LiftCanvas(*canvas);
}

}  // namespace ember
