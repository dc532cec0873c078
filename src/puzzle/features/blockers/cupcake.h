/// The layered cupcake chip, which a cupcake collection goal counts. Declared here with what its spawner asks of it.
///
/// TODO(#8): the cupcake itself: its hits and layers, its looks per layer and its place in the collection goals.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "puzzle/board/contents/chip.h"

namespace ember {

class StateAnimator;

class Cupcake : public AChip, public IColored, public ILayered {
 public:
  /// Plays the state of each layer count.
  Ref<StateAnimator> EffectAnimator;
  /// Entry i is the state that shows i + 1 layers.
  std::vector<std::string> LayerStateNames;
};

}  // namespace ember
