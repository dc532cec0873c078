/// The end of a bee way: the flower that the pet walks to. It takes no hit, and goes when the pet reaches it.
#pragma once

#include "puzzle/board/contents/block.h"

namespace ember {

class Candy final : public ABlock {
 public:
  bool CanReceiveDamage() const override { return false; }
  bool IsDetailOfExtension() const override { return true; }
  bool CanItContainChip() const override { return false; }
};

}  // namespace ember
