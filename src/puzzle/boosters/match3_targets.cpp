/*
 * Swaps the picture on a UiImage between two sprites; the image is taken from the component's own
 * node unless one is already assigned.
 */
#include "puzzle/boosters/match3_targets.h"

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"

namespace ember {

void Match3Targets::OnStart() { FindImage(); }

void Match3Targets::FindImage() {
  if (!image) image = GetNode().Get<UiImage>();
}

void Match3Targets::ActiveBooster(bool active) {
  // A call may come before OnStart, so the lookup is repeated here.
  if (!image) FindImage();
  if (!image) return;
  image->sprite = active ? BoosterIcon : NoBoosterIcon;
}

void Match3Targets::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("BoosterIcon", BoosterIcon);
  fields("NoBoosterIcon", NoBoosterIcon);
  fields("image", image);
  fields("Moves", Moves);
  fields("Targets", Targets);
}

}  // namespace ember
