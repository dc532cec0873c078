/// One day of the daily bonus's week: its title, its picture's frame and the mark of a day already taken.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class DailyBonusPopupItem final : public Behaviour {
 public:
  Ref<UiText> dayTitle;
  Ref<UiText> countText;
  Ref<UiImage> backgroundImage;
  Ref<Node> completeMark;

  void Describe(Fields& fields) override;
};

}  // namespace ember
