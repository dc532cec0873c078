/*
 * Gives every box one shared chooser of landing cells. `Setup` finds the boxes on the board and
 * hands each a pointer to this extension. `GetTargetFor` then narrows the board to one group of
 * candidates, draws one at random and notes its position in `_targets`. Noted positions are left
 * out of later draws until the board starts waiting for the next move, when `ForgetTargets`
 * empties the list.
 */
#include "puzzle/features/blockers/box_block_extension.h"

#include <algorithm>
#include <array>
#include <functional>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/box_block.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/bombs/airplane.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/bombs/simple_bomb.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

using ChipTest = bool (*)(const AChip&);

// The cast also accepts classes derived from `T`, so a chip may pass more than one of the tests
// below; the first group that accepts it decides.
template <class T>
bool Is(const AChip& chip) {
  return dynamic_cast<const T*>(&chip) != nullptr;
}

/// The kinds of chip that a thrown content may replace, the most welcome first.
constexpr std::array<ChipTest, 5> kChipGroups{&Is<SimpleChip>, &Is<Airplane>, &Is<CrossBomb>, &Is<SimpleBomb>,
                                              &Is<RiddleBomb>};

/// A chip that a thrown content may take the place of: free, staying, and no goal's own piece.
bool IsFreeChip(const Slot& slot) {
  const AChip* chip = slot.Chip();
  // The null test has to come first, since the later ones read the chip.
  if (!chip || slot.Block || slot.Cover || chip->IsDestroying()) return false;
  // An ingredient on its way down, and a cupcake that a goal may count, are left alone.
  if (dynamic_cast<const Cupcake*>(chip) || dynamic_cast<const IngredientChip*>(chip)) return false;
  return true;
}

}  // namespace

bool BoxBlockExtension::IsCompatibleWith(const ASlotContent& content) const {
  return dynamic_cast<const BoxBlock*>(&content) != nullptr;
}

void BoxBlockExtension::Setup(LevelExtensionInfo& /*info*/) {
  // Starts from an empty list, so a repeated `Setup` keeps no box of the board before.
  _boxes.clear();
  for (const auto& [position, slot] : SlotManager().All) {
    auto* box = dynamic_cast<BoxBlock*>(slot->Block.Get());
    if (!box) continue;
    box->SetController(this);
    _boxes.emplace_back(box);
  }
  // Removing before adding leaves a single subscription even when `Setup` runs more than once.
  Project::OnStartWaitingNextMove->Remove(this, &BoxBlockExtension::ForgetTargets);
  Project::OnStartWaitingNextMove->Add(this, &BoxBlockExtension::ForgetTargets);
}

bool BoxBlockExtension::IsTaken(const Slot& slot) const {
  return std::ranges::find(_targets, slot.Position) != _targets.end();
}

std::vector<Slot*> BoxBlockExtension::ChipCandidates() const {
  std::vector<Slot*> free;
  // Collects the usable cells once; the groups below only sort this list.
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (IsFreeChip(*slot) && !IsTaken(*slot)) free.push_back(slot.Get());
  }
  for (const ChipTest isOfGroup : kChipGroups) {
    std::vector<Slot*> group;
    // The chip can be read without a test, because `IsFreeChip` has refused cells that have none.
    std::ranges::copy_if(free, std::back_inserter(group),
                         [isOfGroup](const Slot* slot) { return isOfGroup(*slot->Chip()); });
    // Groups are not mixed: with one free plain chip and ten free airplanes, the plain chip's cell
    // is the only candidate.
    if (!group.empty()) return group;
  }
  return {};
}

Slot* BoxBlockExtension::GetTargetFor(const ASlotContent& /*content*/) {
  std::vector<Slot*> candidates = ChipCandidates();
  const auto collect = [this, &candidates](const std::function<bool(const Slot&)>& suits) {
    for (const auto& [position, slot] : SlotManager().AllActive) {
      if (suits(*slot) && !IsTaken(*slot)) candidates.push_back(slot.Get());
    }
  };
  // Each fallback runs only while the list is still empty. Asking for no chip here keeps out the
  // cells whose cupcake or ingredient `IsFreeChip` turned down.
  if (candidates.empty()) collect([](const Slot& slot) { return !slot.Cover && !slot.Block && !slot.Chip(); });
  if (candidates.empty())
    collect([](const Slot& slot) { return !slot.Cover && slot.Block && !slot.Block->IsDestroying(); });
  if (candidates.empty()) {
    // A board all covered, or all going, has no place for it: the rest stays in the box.
    EngineLog::Warning("Target for BoxBlockContent not found!");
    return nullptr;
  }
  Slot* chosen = M3Random::RandomElement(candidates);
  // Noted at once, before the content has landed, so that the next call already passes this cell
  // over.
  _targets.push_back(chosen->Position);
  return chosen;
}

void BoxBlockExtension::OnKill() {
  Project::OnStartWaitingNextMove->Remove(this, &BoxBlockExtension::ForgetTargets);
  _boxes.clear();
  _targets.clear();
  ALevelExtension::OnKill();
}

void BoxBlockExtension::OnDestroy() {
  // Repeats the removal done in `OnKill`, so the project-wide event keeps no handler whichever of
  // the two runs.
  Project::OnStartWaitingNextMove->Remove(this, &BoxBlockExtension::ForgetTargets);
  ALevelExtension::OnDestroy();
}

}  // namespace ember
