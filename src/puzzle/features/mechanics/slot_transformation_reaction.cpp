/*
 * Collects the board's move rules once, then on each reaction picks the moves due, slides their
 * cells and repairs what depends on cell places. `IsSuitable` fills the cache that `React` reads,
 * so it has to be asked first. Each slide writes its cell into the slot manager's maps on arrival.
 * Generators, neighbours and walls are therefore handled only after the last slide has stopped, in
 * that order.
 */
#include "puzzle/features/mechanics/slot_transformation_reaction.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/mechanics/slot_transformation_modifier.h"

namespace ember {
namespace {

BaseGenerator* GeneratorOf(const Slot& slot) {
  for (const Ref<ASlotModifier>& modifier : slot.Modifiers) {
    if (auto* generator = dynamic_cast<BaseGenerator*>(modifier.Get())) return generator;
  }
  return nullptr;
}

}  // namespace

bool SlotTransformationReaction::ClosesItsLoops(const std::vector<std::pair<Slot*, Vec2i>>& moves) {
  std::vector<std::pair<int, int>> left;
  std::vector<std::pair<int, int>> reached;
  for (const auto& [slot, nextSlot] : moves) {
    left.emplace_back(slot->Position.x, slot->Position.y);
    reached.emplace_back(nextSlot.x, nextSlot.y);
  }
  // Sorting makes the two lists comparable whatever the order of the moves. (1,1) to (1,2) with
  // (1,2) to (1,1) gives equal lists; the first move alone leaves (1,1) against (1,2) and fails.
  std::ranges::sort(left);
  std::ranges::sort(reached);
  // Equal lists are not enough: (1,1) to (1,2), (1,1) to (2,1), (1,2) to (1,1) and (2,1) to (1,1)
  // match, yet one cell would go two ways. The search for a repeat in `left` refuses that, and as
  // the lists are equal it covers `reached` too. No moves at all count as closed.
  return left == reached && std::ranges::adjacent_find(left) == left.end();
}

bool SlotTransformationReaction::IsSuitable() const {
  FindSlotTransformations();
  return !_cache.empty();
}

void SlotTransformationReaction::FindSlotTransformations() const {
  // The flag is set on the first call, so later calls return at once and keep the rules as they
  // have been used up since.
  if (std::exchange(_cached, true)) return;
  _cache.clear();
  const RuntimeContentManager* contents = Match3Root->RuntimeContentManager();
  if (!contents) return;
  for (SlotTransformationModifier* modifier : contents->GetAll<SlotTransformationModifier>()) {
    const Slot* slot = modifier->GetSlot();
    if (!slot) continue;
    // A copy: moves that run out are erased from the cache, while the modifier keeps its full
    // description.
    SlotTransformationDescription rule = modifier->Description;
    // The position is fixed here, so the rule stays with the place when the modifier's cell slides
    // away.
    rule.Target = slot->Position;
    _cache.push_back(std::move(rule));
  }
}

Routine SlotTransformationReaction::React(SlotManager& slotManager) {
  if (_cache.empty()) co_return;
  _movedSlots.clear();
  _staticGeneratorsPositions.clear();
  _slides.clear();
  const int turn = Match3Root->Current()->MovesMade;
  std::vector<std::pair<Slot*, Vec2i>> due;
  for (SlotTransformationDescription& rule : _cache) {
    const std::optional<TransformationDescription> move = SlotTransformationModifier::GetTransformForTurn(rule, turn);
    if (!move) continue;
    // Cells are looked up before any slide starts, while the map still holds the old places.
    if (Slot* slot = slotManager.All.Get(rule.Target)) due.emplace_back(slot, move->NextSlot);
  }
  if (!ClosesItsLoops(due)) {
    // Cells that leave a place empty, or meet on one, would lose their place on the board.
    EngineLog::Warning(fmt::format("The cells that move after move {} do not close their loops; they stay", turn));
    // One bad set stops all moves of this turn, not just the open chain. Moves that ran out were
    // already erased from the cache and do not come back.
    due.clear();
  }
  for (const auto& [slot, nextSlot] : due) {
    _movedSlots.push_back(slot);
    if (BaseGenerator* generator = GeneratorOf(*slot); generator && !generator->CanBeMovedByTransform) {
      // Noted before the slide, because arrival overwrites the cell's `Position`.
      _staticGeneratorsPositions.emplace_back(generator, slot->Position);
    }
    Slide(slotManager, *slot, nextSlot);
  }
  while (std::ranges::any_of(_slides, [](const Tween& slide) { return slide.IsPlaying(); })) co_await NextFrame{};
  _slides.clear();
  PlaceGeneratorsOnPositions(slotManager);
  for (Slot* slot : _movedSlots) slot->RecacheNear();
  if (!_movedSlots.empty()) RefreshWalls(slotManager);
  // Yielded also when no cell was due or the moves were refused.
  co_yield ReactionResult::Gravity;
}

void SlotTransformationReaction::Slide(SlotManager& slotManager, Slot& slot, Vec2i nextSlot) {
  const Vec2 place = Utils::SlotPosToTransformPos(nextSlot);
  // The slot is held by `Ref` so that the callback can tell when it is gone by the end of the
  // slide.
  const Ref<Slot> moving(&slot);
  _slides.push_back(Tweens::MoveLocal(slot.GetNode(), {place.x, place.y, 0}, PerSecond{kSlideSpeed})
                        .WhenDone(&slot, [&slotManager, moving, nextSlot] {
                          Slot* arrived = moving.Get();
                          if (!arrived) return;
                          arrived->Position = nextSlot;
                          // Only the entry of the place reached is written. The place left is not
                          // cleared, which is why the moves must form closed loops: another cell's
                          // arrival overwrites it.
                          slotManager.All.Set(nextSlot, *arrived);
                          if (arrived->IsActiveSlot) {
                            slotManager.AllActive.Set(nextSlot, *arrived);
                          } else {
                            // An inactive cell that arrives must clear the entry, or the active
                            // map would still name the cell that stood there before.
                            slotManager.AllActive.Remove(nextSlot);
                          }
                        }));
}

void SlotTransformationReaction::PlaceGeneratorsOnPositions(SlotManager& slotManager) {
  for (const auto& [generator, position] : _staticGeneratorsPositions) {
    Slot* under = slotManager.All.Get(position);
    BaseGenerator* staying = generator.Get();
    if (!under || !staying) continue;
    if (Slot* carried = staying->GetSlot(); carried && carried != under) {
      carried->DetachContent(staying);
      // Asked anew after the detach, since the cell may hold another generator.
      carried->IsGenerator = GeneratorOf(*carried) != nullptr;
    }
    staying->GetNode().SetParent(&under->GetNode(), Keep::WorldPlace);
    staying->SetSlot(under);
    under->AttachContent(staying);
    under->IsGenerator = true;
  }
}

void SlotTransformationReaction::RefreshWalls(SlotManager& slotManager) {
  std::vector<Slot*> active;
  for (const auto& [position, ref] : slotManager.AllActive) {
    if (Slot* slot = ref.Get()) active.push_back(slot);
  }
  // All sides are cleared before the first view refreshes, so that no clear wipes what an earlier
  // refresh has set.
  for (Slot* slot : active) slot->BlockedForSwapSides.clear();
  for (Slot* slot : active) {
    if (WallView* view = Wall::GetWallAt(*slot)) view->Refresh();
  }
  // Where chips fall along the walls follows the cells too.
  if (!Wall::Views().empty()) {
    for (Slot* slot : _movedSlots) Wall::UpdateWall(slot);
  }
}

}  // namespace ember
