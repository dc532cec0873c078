#include "puzzle/features/bombs/smart_target_selector.h"

#include <algorithm>

#include "foundation/log.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

/// A plain chip of a colour that the level no longer drops is worth this much more.
constexpr int kNotInDropBonus = 10;
/// Each layer beyond the last.
constexpr int kLayerValue = 10;

}  // namespace

SmartTargetSelector::SmartTargetSelector()
    : _contentValuations{{"Chains", 40},     {"Basket", 40},     {"BoxBlock", 30}, {"WoodenBox", 30},
                         {"CrateBlock", 40}, {"CryptCover", 40}, {"Curtain", 40},  {"DoughChip", 40},
                         {"LockBlock", 40},  {"SimpleChip", 10}, {"StoneChip", 30}} {}

int SmartTargetSelector::Max(const std::map<int, std::vector<Ref<Slot>>>& results) {
  int best = kNoScore;
  for (const auto& [score, cells] : results) {
    if (!cells.empty()) best = std::max(best, score);
  }
  return best;
}

void SmartTargetSelector::ResetRatings() { _evaluatedSlots.clear(); }

bool SmartTargetSelector::IsCandidate(const Slot& slot, const Slot* ownSlot) const {
  if (&slot == ownSlot || slot.IsSelectedAsSmartTarget || slot.Cover) return false;
  const ASlotContent* top = slot.CurrentContent();
  return !top || top->CanReceiveDamage();
}

Slot* SmartTargetSelector::GetTarget(Slot* ownSlot, bool ignorePriorities) {
  return ignorePriorities ? GetRandomTarget() : GetScoredTarget(ownSlot);
}

Slot* SmartTargetSelector::GetRandomTarget() {
  std::vector<Slot*> candidates;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    // The quick choice does not pass over the own cell.
    if (IsCandidate(*slot, nullptr)) candidates.push_back(slot.Get());
  }
  // TODO(#8): an ingredient chip is never a candidate, once ingredients exist.
  Slot* chosen = M3Random::RandomElement(candidates);
  if (chosen) chosen->IsSelectedAsSmartTarget = true;
  return chosen;
}

Slot* SmartTargetSelector::GetScoredTarget(Slot* ownSlot) {
  for (auto& [score, cells] : _evaluatedSlots) cells.clear();
  UpdateRunTimeData();
  int max = kNoScore;
  bool anyCandidate = false;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (!IsCandidate(*slot, ownSlot)) continue;
    anyCandidate = true;
    const int total = Score(*slot);
    if (total >= max) {
      _evaluatedSlots[total].emplace_back(slot.Get());
      max = total;
    }
  }
  if (!anyCandidate) return nullptr;
  Slot* chosen = M3Random::RandomElement(_evaluatedSlots[max]).Get();
  if (chosen) chosen->IsSelectedAsSmartTarget = true;
  return chosen;
}

int SmartTargetSelector::Score(const Slot& slot) const {
  // TODO(#8): the worth of cells on an ingredient's path, of teleports and of carpet that the flight would spread.
  int total = 0;
  const SessionInfo* session = Current();
  const std::optional<int> matchDate = session ? std::optional(session->Rule().MatchDate) : std::nullopt;
  for (const ASlotContent* content : slot.GetContentInLayersOrder()) {
    // What this very step made counts nothing.
    if (matchDate && content->BirthDate == *matchDate) continue;
    total += ContentValue(*content) + GoalValue(*content);
  }
  return total;
}

int SmartTargetSelector::ContentValue(const ASlotContent& content) const {
  const auto found = _contentValuations.find(content.GetNode().name);
  int value = found == _contentValuations.end() ? 0 : found->second;
  if (const auto* chip = dynamic_cast<const SimpleChip*>(&content)) {
    const SessionInfo* session = Current();
    const std::vector<ItemColor>* dropped = session ? &session->Design().colorsToGenerate : nullptr;
    if (dropped && std::ranges::find(*dropped, chip->Color()) == dropped->end()) value += kNotInDropBonus;
    // TODO(#8): the bonuses of a colour that a jam jar or a crypt waits for, once they exist.
  }
  if (const ILayered* layered = dynamic_cast<const ILayered*>(&content)) {
    value += kLayerValue * std::max(0, layered->Layer() - 1);
  }
  return value;
}

int SmartTargetSelector::GoalValue(const ASlotContent& content) const {
  if (!content.GetSlot()) {
    Log::MessageError("Content has no slot! " + content.IdOnTheField());
    return 0;
  }
  const SessionInfo* session = Current();
  if (!session) return 0;
  int value = 0;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    if (const ALevelGoal* live = goal.Get()) value += live->EvaluateContent(content);
  }
  return value;
}

bool SmartTargetSelector::HasPathGoal() const {
  // TODO(#8): true when a goal is an ingredients goal or a moving-way goal, once they exist.
  return false;
}

const std::vector<Ref<Slot>>& SmartTargetSelector::GetTargetsForMultipleInstances(Slot* ownSlot, int countOfInstances) {
  _targets.clear();
  while (static_cast<int>(_targets.size()) < countOfInstances) {
    const bool ignorePriorities = !_targets.empty() && !HasPathGoal();
    Slot* target = GetTarget(ownSlot, ignorePriorities);
    if (!target) break;
    _targets.emplace_back(target);
    if (Max(_evaluatedSlots) == kNoScore) break;
  }
  return _targets;
}

}  // namespace ember
