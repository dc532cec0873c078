/*
 * Shows either a number or a picture for a stock count: 0 and below bring the picture, 1 and above
 * the number, and either widget may be absent.
 */
#include "puzzle/ui/boosters/label_with_image_on_zero.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void LabelWithImageOnZero::SetAmount(int amount) {
  if (ZeroImage) ZeroImage->SetActive(amount < 1);
  if (!Label) return;
  Label->GetNode().SetActive(amount > 0);
  Label->text = std::to_string(amount);
}

void LabelWithImageOnZero::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("ZeroImage", ZeroImage);
  fields("Label", Label);
}

}  // namespace ember
