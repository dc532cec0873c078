/// How a mix hits a cell. Unlike a single bomb, a mix spares nothing born in the step being resolved.
#pragma once

namespace ember {

class Slot;

class MixHit final {
 public:
  static void HitCell(Slot& slot);
};

}  // namespace ember
