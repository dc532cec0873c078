/// The common base of the mixes: two special chips swapped together run one combined effect in their place.
///
/// The swap rule emits the mix from the mix table, places it at the second chip, prepares it with both chips and
/// activates it. While the mix works it holds gravity, so the board waits for it; then it returns to the pool. A mix
/// that cannot work with the chips it was given says so through `IsPrepared`, and is then never activated.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "puzzle/board/contents/alive_content.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

class AChip;
class ContentSound;

class AChipMix : public ALiveContent {
 public:
  /// The ready match that the swap itself would also make, when the mix works one out; empty at every preparation.
  SolutionPtr AttendantMatch;
  /// Shown where the mix is as it starts; may be empty.
  TemplateRef<> MixEffect;

  /// `firstChip` is the chip of the cell the swap starts from, `secondChip` the one at the target cell.
  virtual void Prepare(AChip* firstChip, AChip* secondChip) = 0;
  /// A mix that has no chips, only a place.
  virtual void Prepare(Vec2i position) { _position = position; }
  /// False when the last preparation refused its chips.
  virtual bool IsPrepared() const { return true; }
  /// Plays the mix sound and starts the processing.
  void Activate();
  /// False for a mix that drives the board itself afterwards; the swap rule then does not enter Matching.
  virtual bool IsKillSelf() const { return true; }
  Vec2i Position() const { return _position; }

  std::vector<std::string> GetSoundNames() const { return {"OnMixSound"}; }

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  /// The mix's own effect.
  virtual Routine Destroying() = 0;
  virtual void OnCreateDestroyingEffect() {}

  Vec2i _position{0, 0};

 private:
  static Routine Process(Ref<AChipMix> mix);
  void ShowMixEffect();

  Ref<ContentSound> _sound;
};

}  // namespace ember
