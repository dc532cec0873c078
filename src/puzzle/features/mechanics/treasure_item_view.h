/// The picture of one treasure, lying on the board's floor under the blockers that hide it. Its template is named
/// "Treasure_W_H" after the treasure's width and height, and its node stands on the treasure's lower-left cell.
///
/// Once freed it rises above the board, grows, then flies to the treasure counter while it shrinks away, and leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class SpriteRenderer;
class TargetCounter;

class TreasureItemView final : public ALiveContent {
 public:
  /// The layer and order that its pictures take while the board is lifted over a dimmed screen: over the tiles of the
  /// lifted cells, which take 256 to 261, and under their chips.
  static constexpr std::string_view kLiftedLayer = "UI";
  static constexpr int kLiftedOrder = 262;

  std::vector<Ref<SpriteRenderer>> SpriteRenderers;
  /// Marks where the treasure lies, over what hides it; it stays behind when the treasure flies.
  Ref<Node> Frame;
  float ScaleTime = 1;
  Vec3 MaxScale{2, 2, 2};
  float FlyTime = 1;

  /// The name of the template that shows a treasure of this size.
  static std::string TemplateName(Vec2i size);

  /// Grows and flies to the treasure goal's counter; killed when it arrives, or at once without a counter.
  void PlayDie();
  /// Puts its pictures over the dimming of the board, and back under it.
  void Lift();
  void Lower();
  /// The same for every treasure picture of the running board.
  static void LiftAll();
  static void LowerAll();

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// The counter of the first treasure goal on the goal panel.
  TargetCounter* TreasureCounter() const;
  void Arrive(TargetCounter* counter);

  /// Where each picture rests on the board, as its template has it.
  void RestOnTheBoard();

  Tween _flight;
  struct Rest {
    Ref<SpriteRenderer> picture;
    std::string layer;
    int order = 0;
  };
  std::vector<Rest> _rests;
  bool _isLifted = false;
};

}  // namespace ember
