/// The counter of one colour of a colour goal: its parts take on the colour's look.
#pragma once

#include <vector>

#include "puzzle/board/item_color.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

class SetSpriteColor;

class TargetCounterColor final : public TargetCounter {
 public:
  ItemColor Color() const { return _color; }
  /// Recolours every colourable part.
  void SetColor(ItemColor color);

  void Describe(Fields& fields) override;

 private:
  /// Left empty, it takes every colourable part of the widget and below.
  void OnBuilt() override;

  ItemColor _color = ItemColor::Red;
  std::vector<Ref<SetSpriteColor>> _setSpriteColors;
};

}  // namespace ember
