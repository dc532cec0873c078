#include "ui/tutorial/tutorial_object.h"

#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "ui/tutorial/tutorial_arrows.h"

namespace ember {

void TutorialObject::OnEnable() {
  Canvas* canvas = GetNode().Get<Canvas>();
  if (!canvas) return;
  canvas->overridesSorting = true;
  canvas->sortingOrder = TutorialArrows::kLiftedSortingOrder;
}

}  // namespace ember
