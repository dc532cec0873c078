/*
 * Puts special chips on plain cells by way of a visible flight. A derived reaction calls
 * CollectTargets, then for each object ChooseTarget, a making step and FlyWhenShown, which starts
 * the tween and takes the cell off the lists. The chips change places in the tween's landing
 * callback, not in the routine, so callers poll AnyFlying before they let the board fall. The list
 * behind `_flying` is shared with those callbacks and holds an object from its showing until its
 * landing.
 */
#include "puzzle/boosters/prelevel/a_placing_presession_booster_reaction.h"

#include <algorithm>
#include <array>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/curve_utils.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/ui/hud/info.h"

namespace ember {
namespace {

void SetLayer(AChip& chip, const char* layer) {
  if (auto* group = chip.GetNode().Get<SortingGroup>()) group->sortingLayer = SortingLayer(layer);
}

void ShowTrail(AChip& chip, bool shown) {
  if (Node* trail = PlacementTrailOf(chip)) trail->SetActive(shown);
}

// An empty cell fails too, because a dynamic_cast of a null pointer gives null.
bool IsPlainTarget(const Slot& slot) {
  return dynamic_cast<const SimpleChip*>(slot.Chip()) && ItemColorUtils::IsPhysicalColor(slot.Color()) && !slot.Block &&
         !slot.Cover;
}

// When a cell has a block, only the block's colour is looked at: a coloured chip under a
// colourless block does not count. A colour parameter set to Unknown counts as no colour.
bool HasAuthoredColor(const SlotSettings& cell) {
  const SlotContent* content = cell.Block() ? cell.Block() : cell.Chip();
  if (!content) return false;
  const LevelParameter* color = level_parameters::Find(content->parameters, SlotContent::kColorKey);
  return color && color->ItemColor != ItemColor::Unknown;
}

}  // namespace

Node* PlacementTrailOf(AChip& chip) {
  if (auto* bomb = dynamic_cast<SimpleBomb*>(&chip)) return bomb->ZiveduTrail.Get();
  if (auto* bomb = dynamic_cast<CrossBomb*>(&chip)) return bomb->ZiveduTrail.Get();
  if (auto* bomb = dynamic_cast<RiddleBomb*>(&chip)) return bomb->ZiveduTrail.Get();
  if (auto* airplane = dynamic_cast<Airplane*>(&chip)) return airplane->ZiveduTrail.Get();
  return nullptr;
}

APlacingPresessionBoosterReaction::APlacingPresessionBoosterReaction(ember::Match3Root& match3Root)
    : Reaction(match3Root) {
  const LevelDesign* design = match3Root.LevelAssistant().Current.get();
  // Without a current design no cell is noted, and only the tutorial's cells can then become
  // fallback targets.
  if (!design) return;
  for (const SlotSettings& cell : design->slots) {
    if (HasAuthoredColor(cell)) _gameDesignerSlots.push_back(cell.Position);
  }
}

// The author's cells were noted in the constructor, while the tutorial's list is read afresh at
// each call. An unset tutorial list keeps no cell back.
bool APlacingPresessionBoosterReaction::IsKeptForDesigner(const Slot& slot) const {
  if (std::ranges::find(_gameDesignerSlots, slot.Position) != _gameDesignerSlots.end()) return true;
  const std::optional<std::vector<Vec2i>>& tutorial = *Slot::interactive;
  return tutorial && std::ranges::find(*tutorial, slot.Position) != tutorial->end();
}

void APlacingPresessionBoosterReaction::CollectTargets(SlotManager& slots) {
  _targets.clear();
  _gameDesignerTargets.clear();
  for (const auto& [position, ref] : slots.AllActive) {
    const Slot* slot = ref.Get();
    if (!slot || !IsPlainTarget(*slot)) continue;
    (IsKeptForDesigner(*slot) ? _gameDesignerTargets : _targets).push_back(ref);
  }
}

Slot* APlacingPresessionBoosterReaction::ChooseTarget() {
  // Dead references go first, because CurrentList turns to the fallback list only when `_targets`
  // is empty. With one dead cell in `_targets` and three live fallback cells, the purge makes the
  // draw run over those three; without it the dead cell would be drawn and the result would be
  // null.
  std::erase_if(_targets, [](const Ref<Slot>& slot) { return !slot; });
  std::erase_if(_gameDesignerTargets, [](const Ref<Slot>& slot) { return !slot; });
  const std::vector<Ref<Slot>>& list = CurrentList();
  if (list.empty()) return nullptr;
  return M3Random::RandomElement(list).Get();
}

void APlacingPresessionBoosterReaction::DropTarget(const Slot& slot) {
  // The cell is sought only in the list that ChooseTarget draws from at this moment, so it must be
  // dropped before another change empties or refills that list. Once the last preferred cell is
  // dropped, the next draw uses the fallback cells.
  std::erase_if(CurrentList(), [&slot](const Ref<Slot>& held) { return held.Get() == &slot; });
}

void APlacingPresessionBoosterReaction::ShowAtStart(AChip& object, bool aboveChips) {
  ShowTrail(object, true);
  // Entered here rather than in Fly, so that AnyFlying already holds during the delay before the
  // flight.
  _flying->emplace_back(object);
  if (aboveChips) SetLayer(object, kForegroundLayer);
  // Without a start point the object stays where it was made and flies from there.
  const Node* start = Match3Root->Info().PreboostersStartPosition.Get();
  object.GetNode().SetPosition(start ? start->Position() : object.GetNode().Position());
}

void APlacingPresessionBoosterReaction::Fly(AChip& object, Slot& target, Ref<AChip> oldChip, bool aboveChips) {
  Node& node = object.GetNode();
  const std::array<Vec3, 3> curve =
      CurveUtils::CreateCurve(node.Position(), target.GetNode().Position(), Percent, Power);
  // The callback holds its own references and a share of the flight list instead of `this`, so it
  // does not depend on the reaction still existing when the object lands.
  const Ref<AChip> flying = object;
  const Ref<Slot> cell = target;
  const std::shared_ptr<std::vector<Ref<AChip>>> inFlight = _flying;
  Tweens::MoveAlong(node, {curve.begin(), curve.end()}, FlyTime)
      .WhenDone(&object, [flying, cell, oldChip, inFlight, aboveChips] {
        // Sweeps out this object and any that died on the way, before the early return below can
        // skip the rest.
        std::erase_if(*inFlight, [&](const Ref<AChip>& other) { return !other || other == flying; });
        if (!flying) return;
        ShowTrail(*flying, false);
        if (aboveChips) SetLayer(*flying, kChipsLayer);
        // The old chip is killed before the cell is linked to the new one, and the identity check
        // keeps the landing object from killing itself.
        if (oldChip && oldChip.Get() != flying.Get()) oldChip->Kill();
        if (!cell) return;
        // Slot and chip point at each other, so both links are set; the final position is then
        // copied from the cell, wherever the tween ended.
        flying->SetSlot(cell.Get());
        cell->SetChip(flying.Get());
        flying->GetNode().SetPosition(cell->GetNode().Position());
      });
}

APlacingPresessionBoosterReaction::Placement APlacingPresessionBoosterReaction::MakeInColour(
    Slot& target, const std::function<ASlotContent*(Slot&)>& make) {
  // Chip and colour are read before `make` runs, since it works on this same cell and may change
  // what the cell reports.
  const Ref<AChip> replaced = target.Chip();
  const ItemColor color = target.Color();
  auto* object = dynamic_cast<AChip*>(make(target));
  if (!object) {
    DropTarget(target);
    return {};
  }
  ASlotContent::Repaint(*object, color);
  ShowAtStart(*object, true);
  return {.object = *object, .replaced = replaced, .cell = target};
}

// The placement is taken by value so that it lives in the routine across the wait. Object and cell
// are checked again afterwards, as either may have gone meanwhile; the cell is dropped even when
// there is nothing left to fly.
Routine APlacingPresessionBoosterReaction::FlyWhenShown(Placement placement, bool aboveChips) {
  co_await Seconds{_flyDelay};
  if (placement.object && placement.cell) Fly(*placement.object, *placement.cell, placement.replaced, aboveChips);
  if (placement.cell) DropTarget(*placement.cell);
}

bool APlacingPresessionBoosterReaction::AnyFlying() const {
  // Dead references do not count, so a chip destroyed in flight cannot keep a caller waiting.
  return std::ranges::any_of(*_flying, [](const Ref<AChip>& chip) { return static_cast<bool>(chip); });
}

void APlacingPresessionBoosterReaction::PlayPortal(bool play) {
  ParticleEmitter* portal = Match3Root->Info().LoopPortal.Get();
  if (!portal) return;
  if (play) {
    portal->Play();
  } else {
    portal->Stop();
  }
}

}  // namespace ember
