/// The colour bomb, made by five in a line. Hit on its own, it sends a butterfly to every chip of one colour (the one
/// of which most plain chips lie on the board, unless it was given one) and then clears them all. Combined with a
/// plain chip it clears that chip's colour; combined with another special chip it first turns every chip of the
/// colour into a copy of that chip, and the copies then go off two or three at a time.
///
/// While a burst runs, its targets carry the bomb's name as the mark of who aims at them, so that no other colour
/// bomb picks them; a mark goes when its butterfly arrives.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/features/bombs/node_bomb.h"

namespace ember {

class ParticleEmitter;
class PuzzleEffect;

class RiddleBomb final : public NodeBomb {
 public:
  static constexpr int kMaxTargetWhenMade = 999999;
  static constexpr int kMaxTargetWhenKilled = 99999;
  /// The copies of a combined chip go off this many at a time, the upper bound excluded.
  static constexpr int kLeastCopiesAtOnce = 2;
  static constexpr int kCopiesAtOnceBound = 4;
  static constexpr float kCopiesDelay = 0.2f;

  /// The effect that each burst makes afresh.
  TemplateRef<> PuzzleEffect;
  /// Shown by a booster while it flies the bomb in.
  Ref<Node> ZiveduTrail;
  /// Hidden while the bomb goes off.
  Ref<Node> Icon;
  /// A search for targets stops after the first when this is 1 or less.
  int MaxTarget = kMaxTargetWhenMade;
  Ref<ParticleEmitter> startExplosion;
  Ref<ParticleEmitter> endExplosion;
  Ref<Node> _idleParticles;

  bool CanSkipDestroyAnimation() const override { return false; }
  Routine Destroying() override;

  /// The dialogue hides the sparkle while it dims the board.
  void ToggleIdleParticles(bool isOn);
  /// The level's colour of which most plain chips lie on the board unaimed, the earlier on a tie; `Unknown` for none.
  ItemColor GetColorForLargestAmountChipsOnTheField() const;
  /// Starts the animation `animatorTrigger` and plays `effect` where the bomb is, on the board, apart from the bomb.
  void PlayEffect(ParticleEmitter* effect, std::string_view animatorTrigger);

  void Describe(Fields& fields) override;

 protected:
  Routine ProcessMix(Ref<AChip> secondChip) override;
  void OnKill() override;

 private:
  static Routine MixingLogic(Ref<RiddleBomb> riddleBomb, Ref<AChip> secondChip);
  /// The colour of a burst: the partner's, else the bomb's own aim, else the most common one on the board.
  ItemColor BurstColor(const AChip* secondChip) const;
  /// The template whose copies the targets become: that of a partner that is a bomb.
  static const AChip* CopyTemplate(const AChip* secondChip);
};

}  // namespace ember
