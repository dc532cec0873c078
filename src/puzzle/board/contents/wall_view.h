/// The view of the walls along a cell's left edge (`Vertical`) and bottom edge (`Horizontal`). A wall between a cell
/// and its right neighbour is therefore that neighbour's vertical part, and one below a cell's top neighbour is that
/// neighbour's horizontal part. A part blocks while it has a layer left.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class ContentSound;
class Slot;
class StateAnimator;

class WallView final : public Behaviour, public ISounded {
 public:
  struct SideDesc {
    Ref<StateAnimator> Animator;
    /// Fired when the part is hit.
    std::string Trigger;
    /// Entry i - 1 shows the part with i layers left.
    std::vector<std::string> LayerStates;
    int Layer = 0;

    void Hit();
    /// Jumps to the state of `layer` (the first state below one layer).
    void SetInstant(int layer);
    void Describe(Fields& fields);
  };

  Ref<ContentSound> Sound;
  std::optional<SideDesc> Horizontal;
  std::optional<SideDesc> Vertical;
  Ref<ember::Slot> Slot;

  bool HasHorizontal() const { return Horizontal && Horizontal->Layer > 0; }
  bool HasVertical() const { return Vertical && Vertical->Layer > 0; }

  /// Shows both parts at their layers and refuses swaps across them again.
  void Refresh();
  void DecreaseWall(bool isVertical);
  void PlayTransition(bool isVertical, int layer);

  std::vector<std::string> GetSoundNames() const override { return {"LayerDown"}; }
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { Refresh(); }
  void OnStart() override;
  /// Refuses swaps both ways across `side` of the cell when both cells are in play.
  void LockSwapsAcross(Side side);
};

}  // namespace ember
