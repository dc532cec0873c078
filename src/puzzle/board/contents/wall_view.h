/// The view of the walls along a cell's left edge (`Vertical`) and bottom edge (`Horizontal`). A wall between a cell
/// and its right neighbour is therefore that neighbour's vertical part, and one below a cell's top neighbour is that
/// neighbour's horizontal part. A part blocks while it has a layer left.
///
/// Each part has a state for each count of layers, entry 0 for a fallen wall, and a hit state for each count, which
/// plays the part breaking down to that count and then rests in its state.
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

/// One part of a wall. It stands outside `WallView` so that its default constructor, which depends on the default
/// values below, is known before `WallView` is complete; clang will not make an optional of it otherwise.
struct WallSide {
  Ref<StateAnimator> Animator;
  /// Fired when the part is hit and it has no hit state for its layers.
  std::string Trigger;
  /// Entry i shows the part with i layers left; a larger count shows the last entry, a smaller one the first.
  std::vector<std::string> LayerStates;
  /// Entry i plays the part breaking down to i layers.
  std::vector<std::string> HitStates;
  int Layer = 0;

  /// Plays the hit that brought the part to its layers.
  void Hit();
  /// Jumps to the state of `layer`.
  void SetInstant(int layer);
  void Describe(Fields& fields);
};

class WallView final : public Behaviour, public ISounded {
 public:
  using SideDesc = WallSide;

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
};

}  // namespace ember
