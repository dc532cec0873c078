/// The common base of the mixes: two special chips swapped together run one combined effect in their place.
///
/// The swap rule emits the mix from the mix table, places it at the second chip, prepares it with both chips and
/// activates it. While the mix works it holds gravity, so the board waits for it; then it returns to the pool.
///
/// TODO(#7): the mixes themselves (the big explosion, the cross of rockets, the riddle bomb's board-wide mix and the
/// chips that bring their own mix logic) arrive with the special chips.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

class AChip;

class AChipMix : public ALiveContent {
 public:
  /// The ready match that the swap itself would also make, when the mix works one out; empty at every preparation.
  SolutionPtr AttendantMatch;

  /// `firstChip` is the chip of the cell the swap starts from, `secondChip` the one at the target cell.
  virtual void Prepare(AChip* firstChip, AChip* secondChip) = 0;
  /// A mix that has no chips, only a place.
  virtual void Prepare(Vec2i position) { _position = position; }
  /// Plays the mix sound and starts the processing.
  void Activate();
  /// False for a mix that drives the board itself afterwards; the swap rule then does not enter Matching.
  virtual bool IsKillSelf() const { return true; }

  std::vector<std::string> GetSoundNames() const { return {"OnMixSound"}; }

 protected:
  /// The mix's own effect.
  virtual Routine Destroying() = 0;
  virtual void OnCreateDestroyingEffect() {}

  Vec2i _position{0, 0};

 private:
  static Routine Process(Ref<AChipMix> mix);
};

}  // namespace ember
