/// A stock count that shows a picture in place of the number when there is none left.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiText;

class LabelWithImageOnZero final : public Behaviour {
 public:
  Ref<Node> ZeroImage;
  Ref<UiText> Label;

  void SetAmount(int amount);

  void Describe(Fields& fields) override;
};

}  // namespace ember
