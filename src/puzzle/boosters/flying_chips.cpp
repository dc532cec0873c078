/*
 * Puts a chip on a bent path to its cell and does the exchange only on landing, so the old chip
 * stays in place during the flight. `_flying` holds the chips under way, which lets a booster wait
 * on `AnyFlying`.
 */
#include "puzzle/boosters/flying_chips.h"

#include <algorithm>

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/curve_utils.h"

namespace ember {
namespace {

constexpr const char* kTrailName = "FlightTrail";

void SetLayer(AChip& chip, const std::string& layer) {
  if (auto* group = chip.GetNode().Get<SortingGroup>()) group->sortingLayer = SortingLayer(layer);
}

}  // namespace

void FlyingChips::Launch(AChip& chip, Vec3 start, Slot& target, Ref<AChip> replaced, const ChipFlight& flight) {
  Node& node = chip.GetNode();
  // The trail gets a fixed name because the landing step finds it among the chip's children by
  // that name.
  if (flight.TrailEffect) flight.TrailEffect.Instantiate(&node).name = kTrailName;
  SetLayer(chip, flight.ForegroundLayer);
  _flying.emplace_back(chip);
  node.SetPosition(start);
  const Vec3 end = target.GetNode().Position();
  const std::array<Vec3, 3> curve = CurveUtils::CreateCurve(start, end, flight.Percent, flight.Power);

  Ref<AChip> flying = chip;
  Ref<Slot> cell = target;
  // The landing step uses this object's list, so a `FlyingChips` must live as long as its flights.
  Tweens::MoveAlong(node, {curve.begin(), curve.end()}, flight.FlyTime)
      .Eased(flight.FlyCurve)
      .WhenDone(&chip, [this, flying, cell, replaced, flight] {
        // Also clears out entries of chips that were destroyed on their way.
        std::erase_if(_flying, [&](const Ref<AChip>& other) { return !other || other == flying; });
        if (!flying) return;
        Node& landed = flying->GetNode();
        if (Node* trail = landed.Find(kTrailName)) trail->Destroy();
        SetLayer(*flying, flight.RegularLayer);
        if (!cell) return;
        if (flight.HitEffect) flight.HitEffect.Instantiate().SetPosition(cell->GetNode().Position());
        // The old chip is killed before the cell takes the new one. The comparison keeps a chip
        // from being killed by its own landing.
        if (replaced && replaced.Get() != flying.Get()) replaced->Kill();
        cell->SetChip(flying.Get());
        landed.SetPosition(cell->GetNode().Position());
      });
}

// A destroyed chip counts as not flying, even while its entry is still in the list.
bool FlyingChips::AnyFlying() const {
  return std::ranges::any_of(_flying, [](const Ref<AChip>& chip) { return static_cast<bool>(chip); });
}

}  // namespace ember
