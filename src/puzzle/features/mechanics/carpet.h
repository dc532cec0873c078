/// A carpet on the floor of a cell, under the chips. It takes no hits and stays all level. It spreads only from cells
/// that already have carpet: a bomb swapped off carpet takes it along, an explosion that starts on carpet or runs
/// through it carpets what it reaches, a matched line that touches carpet carpets the whole line, and an airplane
/// that takes off from carpet carpets its target. Cells under a block or a cover, and stones, neither get carpet nor
/// pass it on.
///
/// The carpet set up first from the level record listens to the board for the whole board (`MainInstance`).
///
/// Its pattern is a 2×2 tile; each cell shows the quarter that its position's parity picks.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/project.h"

namespace ember {

enum class RotateStates { TopLeft = 0, TopRight = 1, DownRight = 2, DownLeft = 3 };

class Carpet final : public ASlotModifier, public INeedToBeSetup {
 public:
  /// The carpet that spreads carpet for the whole board; none before the board's first carpet is set up.
  static inline RunLocal<Ref<Carpet>> MainInstance;

  /// The cells that the last spread covered.
  std::vector<Slot*> generateCarpetList;
  /// The appear effect, the finished carpet, and the pattern that is turned to fit the cell.
  Ref<Node> effect;
  Ref<Node> main;
  Ref<Node> layers;

  /// The quarter of the pattern for a cell.
  static RotateStates StateFor(Vec2i position);
  RotateStates RotateState() const { return rotateState; }
  /// Turns the pattern a quarter clockwise for each step from `TopLeft`.
  void SetRotateState(RotateStates state);
  void RotateElement();

  bool CanReceiveDamage() const override { return false; }
  /// The first carpet of the record becomes the main one.
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;

  void SwapSuccessHandler(Slot& from, Slot& to);
  void CombinationDestroyHandler(const Project::Contents& contentsToDie);
  void ExplosionHandler(ASlotContent* bomb, const Project::Slots& attackedSlots, std::optional<Vec2i> epicentr);
  void AirplaneArrivedHandler(const Project::Slots& touchedSlots);

  /// Along each straight line from a line bomb's cell: the attacked cells from the first carpeted one on.
  std::vector<Slot*> GetSpreadSlotsFromCrossBomb(Vec2i startPos, const Project::Slots& attackedSlots) const;
  /// Leaves out the cells that cannot take carpet, then lays it.
  void TrySpread(const std::vector<Slot*>& slots);
  /// Lays carpet on the active cells of the list that have none, when one of them has carpet already.
  void ProcessSpreading(const std::vector<Slot*>& slotsToSpread);

  /// The new carpet unrolls: the effect plays, then the carpet shows.
  Routine AwakeAnimation();
  void ShowEffect();

  static bool HasCarpet(const Slot& slot);

  void Initialize() override;
  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void Listen();
  void StopListening();

  RotateStates rotateState = RotateStates::TopLeft;
  /// The pattern's angle as the template has it.
  std::optional<float> _layersAngle;
};

}  // namespace ember
