/*
 * Ties an ingredient to the session's goal, collects it on a holder and keeps up its route there.
 * Initialize registers it with the goal, and OnKill undoes that along with the subscriptions. A
 * landing either destroys it on a free holder cell or has UpdatePath search anew, depth first
 * along the falling sides of the cells. UpdatePath does nothing until the level is created.
 */
#include "puzzle/features/mechanics/ingredient_chip.h"

#include <algorithm>

#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/mechanics/ingredient_holder.h"
#include "puzzle/rules/pipeline/falling.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

constexpr std::string_view kDestroying = "Destroying";

/// The topmost of cover, block and chip, when a hit could clear it away.
bool IsClearable(const Slot& slot) {
  // An empty cell passes as well, as there is nothing in it to refuse a hit.
  const ASlotContent* top = slot.CurrentContent();
  return !top || top->CanReceiveDamage();
}

}  // namespace

IngredientChip::IngredientChip() { CanBeMatched = false; }

bool IngredientChip::IsCompatibleWithGoal(const ALevelGoal& goal) const {
  return dynamic_cast<const IngredientsGoal*>(&goal) != nullptr;
}

void IngredientChip::Initialize() {
  AChip::Initialize();
  SessionInfo* session = Current();
  _isLevelCreated = session && session->Rule().IsLevelCreated();
  if (!_isLevelCreated) Project::LevelCreated->Add(this, [this](SessionInfo&) { OnLevelCreated(); });
  if (!session) return;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    if (auto* ingredients = goal.As<IngredientsGoal>()) {
      _goal = *ingredients;
      // The first ingredients goal found is the one used, even if the session has more.
      break;
    }
  }
  if (IngredientsGoal* goal = _goal.Get()) {
    goal->AddIngredient(*this);
    goal->AnalyzeGeneration();
  }
}

void IngredientChip::ApplyContentSettings(Slot& /*slot*/, const SlotContent& /*info*/) {
  // The flag keeps a repeated call from subscribing twice; OnKill clears it together with the
  // subscription.
  if (_followsGravity) return;
  _followsGravity = true;
  Project::OnAllChipsFall->Add(this, &IngredientChip::UpdatePath);
}

void IngredientChip::OnLevelCreated() {
  Project::LevelCreated->RemoveAll(this);
  _isLevelCreated = true;
  // Repeats the landing, so that an ingredient set down during creation now gets the route
  // UpdatePath refused it before.
  OnLand();
}

void IngredientChip::OnLand() {
  AChip::OnLand();
  Slot* cell = GetSlot();
  if (!cell) return;
  if (!IngredientHolder::IsIn(*cell)) {
    UpdatePath();
    return;
  }
  // Under a block or a cover it waits; taking that away sets it falling, and it is collected when it lands again.
  if (!cell->IsBlockedByContent() && !IsDestroying()) Destroy();
}

void IngredientChip::UpdatePath() {
  if (!_isLevelCreated) return;
  PathToHolder.clear();
  std::vector<const Slot*> onStack;
  if (Slot* cell = GetSlot()) TryFindPathRecursive(*cell, onStack);
}

bool IngredientChip::IsOnPath(const Slot& cell) const {
  return std::ranges::any_of(PathToHolder, [&cell](const Ref<Slot>& held) { return held == &cell; });
}

bool IngredientChip::TryFindPathRecursive(Slot& cell, std::vector<const Slot*>& onStack) {
  // Gravity that leads round in a circle brings the search back to a cell it is still searching from.
  if (std::ranges::find(onStack, &cell) != onStack.end()) return false;
  // A cell may be met again by another way after its first branch failed. The path is cut from
  // that cell on before it is added anew: meeting B again in A, B, C leaves A, and then A, B.
  if (IsOnPath(cell)) {
    const auto from = std::ranges::find_if(PathToHolder, [&cell](const Ref<Slot>& held) { return held == &cell; });
    PathToHolder.erase(from, PathToHolder.end());
  }
  // The ingredient's own cell stays out of the path unless a clearable blocker holds it there.
  // Under a blocker that no hit clears, the search goes on past it.
  const bool isOwnCell = &cell == GetSlot();
  if (!isOwnCell) {
    PathToHolder.emplace_back(cell);
  } else if (cell.IsBlockedByContent() && IsClearable(cell)) {
    // Held under a blocker: that is to be cleared first.
    PathToHolder.emplace_back(cell);
    return true;
  }
  // Each return below takes the cell off again, so the stack holds just the branch being searched.
  onStack.push_back(&cell);
  for (const Side side : SideExtension::ReorderStrightFirst(cell.FallingSides)) {
    // A teleport target stands in for the neighbour on whichever side is tried, and needs no
    // CanFallTo check.
    Slot* exit = cell.GetTeleportTarget();
    Slot* next = exit ? exit : cell[side];
    if (!next) continue;
    if (!exit && !CanFallTo(cell, side)) {
      // A clearable obstacle ends the search with success, as the last cell of the path; otherwise
      // the next side is tried.
      if (IsClearable(*next)) {
        PathToHolder.emplace_back(*next);
        onStack.pop_back();
        return true;
      }
      continue;
    }
    if (IngredientHolder::IsIn(*next)) {
      PathToHolder.emplace_back(*next);
      onStack.pop_back();
      return true;
    }
    if (TryFindPathRecursive(*next, onStack)) {
      onStack.pop_back();
      return true;
    }
  }
  onStack.pop_back();
  return false;
}

bool IngredientChip::CanFallTo(const Slot& cell, Side side) const {
  const SessionInfo* session = Current();
  if (!session || !Falling::HasPath(&cell, side)) return false;
  // A straight side needs just an open path. A diagonal one is also refused when a straight fall
  // could fill the cell there.
  return SideExtension::IsStraight(side) || !session->Rule().Falling().CanBeOccupiedByStrightMove(cell[side]);
}

Routine IngredientChip::Destroying() {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* animator = Animator.Get()) co_await animator->PlayAndWait(kDestroying);
}

void IngredientChip::OnEndDestroying() {
  // Collected while the player is to move: the board refills at once.
  if (SessionInfo* session = Current(); session && session->Rule().CurrentMode() == PlayingMode::Wait) {
    session->Rule().Mode = PlayingMode::Gravity;
  }
  AChip::OnEndDestroying();
}

void IngredientChip::OnKill() {
  if (IngredientsGoal* goal = _goal.Get()) {
    goal->RemoveIngredient(*this);
    goal->AnalyzeGeneration();
  }
  // Goal, flags and path are reset so that a later Initialize of the same object starts afresh.
  _goal = nullptr;
  Project::OnAllChipsFall->Remove(this, &IngredientChip::UpdatePath);
  Project::LevelCreated->RemoveAll(this);
  _followsGravity = false;
  _isLevelCreated = false;
  PathToHolder.clear();
  AChip::OnKill();
}

}  // namespace ember
