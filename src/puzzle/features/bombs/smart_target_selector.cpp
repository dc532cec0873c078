/*
 * Rates the cells in play and draws a target among the best, or draws one without rating. A scored
 * choice adds up, for each candidate, what its position is worth (ingredient paths, teleports,
 * carpet) and what each content in it is worth by itself and to the goals. Only cells that reach
 * the highest total so far are stored by score, and the draw is made from the top group. Both
 * kinds of choice mark the chosen cell, which is what keeps the next choice away from it. In
 * builds that record it, each part of a score is also kept by cell until a choice is logged.
 */
#include "puzzle/features/bombs/smart_target_selector.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "foundation/log.h"
#include "puzzle/board/contents/final_cast.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/teleport.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

/// A plain chip of a colour that the level no longer drops is worth this much more.
constexpr int kNotInDropBonus = 10;
/// Each layer beyond the last.
constexpr int kLayerValue = 10;
/// A cell at either end of a teleport, which a hit may open for the chips that pass.
constexpr int kTeleportValue = 20;
/// A cell on an ingredient's way down, while the goal wants more of them, and after.
constexpr int kIngredientPathValue = 120;
constexpr int kIngredientPathDoneValue = 20;
/// A plain chip of a colour that a jar waits for, which a goal counts, or which only the jar wants.
constexpr int kWantedJarValue = 105;
constexpr int kJarValue = 5;
/// A plain chip of a colour that a crypt waits for.
constexpr int kCryptValue = 30;
/// Why a cell was chosen is worth recording only in a developer's build.
#ifdef NDEBUG
constexpr bool kRecordsDebugInfo = false;
#else
constexpr bool kRecordsDebugInfo = true;
#endif

}  // namespace

// The keys are compared with the content's node name, so a renamed node silently loses its base
// value; a name that is not listed is worth 0.
SmartTargetSelector::SmartTargetSelector()
    : _contentValuations{{"Chains", 40},     {"Basket", 40},     {"BoxBlock", 30}, {"WoodenBox", 30},
                         {"CrateBlock", 40}, {"CryptCover", 40}, {"Curtain", 40},  {"DoughChip", 40},
                         {"LockBlock", 40},  {"SimpleChip", 10}, {"StoneChip", 30}} {}

// Empty lists are skipped because GetScoredTarget clears the lists but leaves their scores in the
// map; without the check a score from an earlier choice could win.
int SmartTargetSelector::Max(const std::map<int, std::vector<Ref<Slot>>>& results) {
  int best = kNoScore;
  for (const auto& [score, cells] : results) {
    if (!cells.empty()) best = std::max(best, score);
  }
  return best;
}

void SmartTargetSelector::ResetRatings() { _evaluatedSlots.clear(); }

// An empty cell is eligible, since only content on top can refuse damage. With a null `ownSlot` no
// cell is passed over as the own one.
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
    // An ingredient only ever moves down; no hit is any use on its cell.
    if (IsCandidate(*slot, nullptr) && !FinalCast<IngredientChip>(slot->Chip())) candidates.push_back(slot.Get());
  }
  Slot* chosen = M3Random::RandomElement(candidates);
  if (chosen) chosen->IsSelectedAsSmartTarget = true;
  return chosen;
}

// Rates every candidate afresh, because the board and the marks may have changed since the last
// choice. It returns null, and marks nothing, when no cell is eligible.
Slot* SmartTargetSelector::GetScoredTarget(Slot* ownSlot) {
  for (auto& [score, cells] : _evaluatedSlots) cells.clear();
  UpdateRunTimeData();
  int max = kNoScore;
  bool anyCandidate = false;
  for (const auto& [position, slot] : SlotManager().AllActive) {
    if (!IsCandidate(*slot, ownSlot)) continue;
    anyCandidate = true;
    const int total = Score(ownSlot, *slot);
    // The first candidate gets in whatever its total, as `max` starts at the lowest int. Totals of
    // 10, 40, 30 and 40 store the first cell under 10 and the second and fourth under 40; the
    // third is dropped, and the draw below is between the two under 40.
    if (total >= max) {
      _evaluatedSlots[total].emplace_back(slot.Get());
      max = total;
    }
  }
  if (!anyCandidate) return nullptr;
  // At least one candidate was stored under `max`, so this list is not empty here.
  Slot* chosen = M3Random::RandomElement(_evaluatedSlots[max]).Get();
  if (!chosen) return nullptr;
  chosen->IsSelectedAsSmartTarget = true;
  LogDebugInfo(chosen->Position);
  return chosen;
}

// The position counts once, then every layer of content adds its own part, so a blocker over a
// chip is worth the sum of both. An empty cell can still score by its position.
int SmartTargetSelector::Score(const Slot* ownSlot, const Slot& slot) {
  const Vec2i pos = slot.Position;
  int total = IngredientsValue(pos) + TeleportsValue(pos) + CarpetValue(ownSlot, slot);
  const SessionInfo* session = Current();
  // Without a session there is no step to compare with, and all content counts.
  const std::optional<int> matchDate = session ? std::optional(session->Rule().MatchDate) : std::nullopt;
  for (const ASlotContent* content : slot.GetContentInLayersOrder()) {
    // What this very step made counts nothing.
    if (matchDate && content->BirthDate == *matchDate) continue;
    total += ContentValue(pos, *content) + GoalValue(pos, *content);
  }
  return total;
}

// The optional tells "not looked for yet" from "looked for, and none found", so a level without
// such a goal is searched only once.
const IngredientsGoal* SmartTargetSelector::LevelIngredientsGoal() {
  if (!_ingredientsGoal) {
    const SessionInfo* session = Current();
    const IngredientsGoal* found = nullptr;
    for (const Ref<ALevelGoal>& goal : session ? session->Goals() : std::vector<Ref<ALevelGoal>>{}) {
      found = goal.As<IngredientsGoal>();
      if (found) break;
    }
    _ingredientsGoal = found ? Ref<const IngredientsGoal>(*found) : Ref<const IngredientsGoal>();
  }
  return _ingredientsGoal->Get();
}

// A cell on the paths of several ingredients is counted once. The value falls from 120 to 20 when
// the goal is complete, so that clearing a path still counts for something but no longer outweighs
// most blockers.
int SmartTargetSelector::IngredientsValue(Vec2i pos) {
  const IngredientsGoal* goal = LevelIngredientsGoal();
  if (!goal) return 0;
  const bool isOnPath = std::ranges::any_of(goal->IngredientsOnTheField(), [pos](const Ref<IngredientChip>& held) {
    const IngredientChip* ingredient = held.Get();
    return ingredient && std::ranges::any_of(ingredient->PathToHolder,
                                             [pos](const Ref<Slot>& cell) { return cell && cell->Position == pos; });
  });
  if (!isOnPath) return 0;
  const int value = goal->IsComplete() ? kIngredientPathDoneValue : kIngredientPathValue;
  CollectDebugInfo(pos, "Under Ingredient", value);
  return value;
}

// An empty list is remembered as well, so a board without teleports is not searched again for each
// cell.
const std::vector<Ref<Teleport>>& SmartTargetSelector::Teleports() {
  if (!_teleports) {
    std::vector<Teleport*> live;
    RuntimeContentManager()->FindAllNoAlloc(live);
    _teleports.emplace(live.begin(), live.end());
  }
  return *_teleports;
}

// The value is given once, however many teleports start or end at `pos`; a teleport whose
// reference is gone is passed over.
int SmartTargetSelector::TeleportsValue(Vec2i pos) {
  const std::vector<Ref<Teleport>>& teleports = Teleports();
  if (teleports.empty()) return 0;
  const bool blocks = std::ranges::any_of(teleports, [pos](const Ref<Teleport>& ref) {
    const Teleport* teleport = ref.Get();
    const Slot* entry = teleport ? teleport->GetSlot() : nullptr;
    return teleport && (teleport->target_postion == pos || (entry && entry->Position == pos));
  });
  if (!blocks) return 0;
  CollectDebugInfo(pos, "Blocks Teleport", kTeleportValue);
  return kTeleportValue;
}

// Only a flight that starts on carpet can score here. A null `ownSlot`, as the shorter GetTarget
// passes, therefore gives 0.
int SmartTargetSelector::CarpetValue(const Slot* ownSlot, const Slot& slot) {
  const CarpetGoal* goal = LevelCarpetGoal();
  if (!goal || !ownSlot || !Carpet::HasCarpet(*ownSlot)) return 0;
  const int value = goal->EveluateSlot(slot);
  CollectDebugInfo(slot.Position, "Spread Carpet", value);
  return value;
}

const CarpetGoal* SmartTargetSelector::LevelCarpetGoal() const {
  // Looked for on each call: a pooled airplane may fly in the next level too.
  const SessionInfo* session = Current();
  if (!session) return nullptr;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    if (const auto* carpet = FinalCast<CarpetGoal>(goal.Get())) return carpet;
  }
  return nullptr;
}

// Adds the value of the name, then for a plain chip the bonuses for its colour, then the layers. A
// "SimpleChip" of a colour that is not dropped and that a crypt waits for gives 10 + 10 + 30 = 50,
// before any jar.
int SmartTargetSelector::ContentValue(Vec2i pos, const ASlotContent& content) {
  const std::string& name = content.GetNode().name;
  const auto found = _contentValuations.find(name);
  int value = found == _contentValuations.end() ? 0 : found->second;
  CollectDebugInfo(pos, name + " ", value);
  if (const auto* chip = FinalCast<SimpleChip>(&content)) {
    const SessionInfo* session = Current();
    const std::vector<ItemColor>* dropped = session ? &session->Design().colorsToGenerate : nullptr;
    // Without a session the list of dropped colours is unknown and no bonus is given.
    if (dropped && std::ranges::find(*dropped, chip->Color()) == dropped->end()) {
      value += kNotInDropBonus;
      CollectDebugInfo(pos, name + " not in drop", kNotInDropBonus);
    }
    value += JarValue(pos, name, chip->Color());
    if (CryptExtension::GetCrypts().contains(chip->Color())) {
      value += kCryptValue;
      CollectDebugInfo(pos, name + " for Crypt", kCryptValue);
    }
  }
  if (const ILayered* layered = content.Layered()) {
    // Counting starts at 1 because the last layer is already covered by the base value: three
    // layers add 2 x 10 = 20, and one layer adds nothing.
    for (int layer = 1; layer < layered->Layer(); ++layer) {
      value += kLayerValue;
      CollectDebugInfo(pos, fmt::format("{} From Layer {}", name, layer), kLayerValue);
    }
  }
  return value;
}

// Only the first jar listed for the colour is asked about, and its answer stands for the others. A
// goal that can collect it makes the chip worth 105; otherwise it is worth 5. No list, no jar of
// the colour or a first jar that is gone gives 0.
int SmartTargetSelector::JarValue(Vec2i pos, const std::string& name, ItemColor color) {
  const std::optional<JarOfJamExtension::JarsByColor>& jars = *JarOfJamExtension::Jars;
  if (!jars) return 0;
  const auto found = jars->find(color);
  if (found == jars->end() || found->second.empty() || !found->second.front()) return 0;
  const SessionInfo* session = Current();
  const JarOfJam& first = *found->second.front();
  const bool isWanted = session && std::ranges::any_of(session->Goals(), [&first](const Ref<ALevelGoal>& goal) {
                          return goal && goal->CanCollectIt(first);
                        });
  const int value = isWanted ? kWantedJarValue : kJarValue;
  CollectDebugInfo(pos, name + " for Jar", value);
  return value;
}

// Adds up what each remaining goal makes of the content, so content that two goals want counts for
// both. Content outside a cell is logged as an error and rated 0 before any goal sees it.
int SmartTargetSelector::GoalValue(Vec2i pos, const ASlotContent& content) {
  // A jar fills by the chips of its colour, never by a hit.
  if (FinalCast<JarOfJam>(&content)) return 0;
  if (!content.GetSlot()) {
    Log::MessageError("Content has no slot! " + content.IdOnTheField());
    return 0;
  }
  const SessionInfo* session = Current();
  if (!session) return 0;
  int value = 0;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    const ALevelGoal* live = goal.Get();
    // The carpet goal and the ingredients goal have their own parts of the score.
    if (!live || FinalCast<CarpetGoal>(live) || FinalCast<IngredientsGoal>(live)) continue;
    const int part = live->EvaluateContent(content);
    value += part;
    CollectDebugInfo(pos, live->GetNode().name + "/" + content.GetNode().name, part);
  }
  return value;
}

// A label that is already there keeps its first value, so rating a cell again before the log does
// not double its parts. Parts worth 0 are left out.
void SmartTargetSelector::CollectDebugInfo(Vec2i slotPos, const std::string& source, int value) {
  if (!kRecordsDebugInfo || value == 0) return;
  _debugInfo[slotPos].try_emplace(source, value);
}

void SmartTargetSelector::LogDebugInfo(Vec2i pos) {
  if (!kRecordsDebugInfo) return;
  int total = 0;
  std::string lines;
  if (const auto found = _debugInfo.find(pos); found != _debugInfo.end()) {
    for (const auto& [label, value] : found->second) {
      total += value;
      lines += fmt::format("{}: {}\n", label, value);
    }
  }
  std::string text = fmt::format("Smart Target: ({}, {}) - total\n", pos.x, pos.y) + lines;
  const std::string sum = std::to_string(total);
  // Puts the sum in place of the word "total", five letters long. The search goes on after the
  // inserted number, so the same place is not looked at twice.
  for (std::size_t at = text.find("total"); at != std::string::npos; at = text.find("total", at + sum.size())) {
    text.replace(at, 5, sum);
  }
  Log::Message(text);
  // The parts of the cells that lost are dropped too; otherwise they would mix with those of the
  // next choice.
  _debugInfo.clear();
}

// These goals depend on particular cells being opened, so a random cell would be a poor second
// choice.
bool SmartTargetSelector::HasPathGoal() const {
  const SessionInfo* session = Current();
  if (!session) return false;
  return std::ranges::any_of(session->Goals(), [](const Ref<ALevelGoal>& goal) {
    return goal.As<IngredientsGoal>() || goal.As<MovingWayGoal>();
  });
}

// The returned list is a member that the next call overwrites, so a caller that needs it longer
// must copy it. The cells differ because each choice marks its cell before the next is made. Fewer
// cells than asked for come back when the candidates run out, and a count of zero or less gives
// none.
const std::vector<Ref<Slot>>& SmartTargetSelector::GetTargetsForMultipleInstances(Slot* ownSlot, int countOfInstances) {
  _targets.clear();
  while (static_cast<int>(_targets.size()) < countOfInstances) {
    // For three instances without a path goal, the first is scored and the other two are random;
    // with a path goal all three are scored, each on fresh ratings.
    const bool ignorePriorities = !_targets.empty() && !HasPathGoal();
    Slot* target = GetTarget(ownSlot, ignorePriorities);
    if (!target) break;
    _targets.emplace_back(target);
    if (Max(_evaluatedSlots) == kNoScore) break;
  }
  return _targets;
}

}  // namespace ember
