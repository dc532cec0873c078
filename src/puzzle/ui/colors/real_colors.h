/// The look of each chip colour: the tints that contents, effects and counters take, and the brighter table of the
/// board-wide effects.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run_local.h"
#include "puzzle/board/item_color.h"

namespace ember {

class RealColors final {
 public:
  RealColors() = delete;

  /// The tint of a real colour; white for every other value.
  static Rgba Get(ItemColor color);
  /// How many real colours there are.
  static int GetColorsCount();

  /// Rebuilds the effect table: white for `Unknown`, then the bright tint of each real colour.
  static void InitEffectColors();
  /// Filled by `InitEffectColors`, in its order.
  static const std::vector<std::pair<ItemColor, Rgba>>& RiddleBombEffectColors() { return *_riddleBombEffectColors; }

 private:
  static inline RunLocal<std::vector<std::pair<ItemColor, Rgba>>> _riddleBombEffectColors;
};

}  // namespace ember
