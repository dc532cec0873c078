/*
 * Counts destroyed fireflies by colour, where the record names a colour by its place in the
 * level's own colour list. SetInfo turns those places into colours and fills the counts, and
 * CreateCounters has to come after it to make a counter for each. A destroyed firefly is passed to
 * Count at once, or through Launch, whose arrival calls Count. Fireflies are launched while the
 * landed count is still above zero, so more may fly than are needed, and Count absorbs the
 * surplus.
 */
#include "puzzle/features/goals/firefly_goal.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/goals/target_counter_color.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/ui/effects/collection_effect.h"

namespace ember {
namespace {

/// The colour of the level that a record's index names: from the record, or from the loaded level through the
/// session's colours.
std::optional<ItemColor> ColorAtIndex(int index, const SessionInfo* session, const LevelDesign* design) {
  // A given design takes precedence and its colours are used as authored, without the session's
  // mapping. An index past the end of the list gives no colour.
  if (design) {
    if (index < design->ColorsCount()) return design->colorsToGenerate[static_cast<std::size_t>(index)];
    return std::nullopt;
  }
  if (!session) return std::nullopt;
  const std::vector<ItemColor>& colors = session->GetLevelDesign().colorsToGenerate;
  if (index >= static_cast<int>(colors.size())) return std::nullopt;
  const ItemColor authored = colors[static_cast<std::size_t>(index)];
  // The level's list holds authored colours, and the mask says what each became in this session.
  // With colours Red, Blue and a mask from Blue to Green, index 1 gives Green, index 0 stays Red
  // for want of an entry, and index 2 gives nothing.
  const auto mapped = std::ranges::find(session->ColorMask, authored, &std::pair<ItemColor, ItemColor>::first);
  return mapped == session->ColorMask.end() ? authored : mapped->second;
}

}  // namespace

void FireflyGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("Counter", Counter);
  fields("CollectionEffect", CollectionEffect);
}

void FireflyGoal::Initialize() {
  ALevelGoal::Initialize();
  // Removing first keeps a repeated Initialize from counting each firefly twice.
  Project::OnSlotContentPrepareToDestroy->Remove(this, &FireflyGoal::OnSlotContentPrepareToDestroy);
  Project::OnSlotContentPrepareToDestroy->Add(this, &FireflyGoal::OnSlotContentPrepareToDestroy);
}

void FireflyGoal::OnKill() {
  Project::OnSlotContentPrepareToDestroy->Remove(this, &FireflyGoal::OnSlotContentPrepareToDestroy);
  // Flights and counters belong to the level that ends. The colour counts stay until SetInfo
  // clears them.
  _collectionEffects.clear();
  _colorCounters.clear();
  Scored = false;
  ALevelGoal::OnKill();
}

void FireflyGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) {
  ColorTarget.Clear();
  StaticColorTarget.Clear();
  const int entries = info[TargetCountParameter].Int();
  for (int index = 0; index < entries; ++index) {
    // The index is formatted into the parameter's pattern. Passed as a runtime string, the pattern
    // is checked by fmt only when this line runs, and a malformed one throws.
    const int count = info[fmt::format(fmt::runtime(CollectionSizeParameter), index)].Int();
    // Zero is skipped before the colour is looked up, so an unused index beyond the level's
    // colours gives no warning.
    if (count == 0) continue;
    const std::optional<ItemColor> color = ColorAtIndex(index, session, design);
    // A bad entry is dropped with a warning and the rest of the record is still read. A negative
    // count must not get in, since it would pass for a finished colour.
    if (!color || count < 0) {
      EngineLog::Warning(
          fmt::format("A firefly goal wants {} of the level's colour {}, which it has not", count, index));
      continue;
    }
    ColorTarget.Set(*color, count);
    StaticColorTarget.Set(*color, count);
  }
}

// Answers for the kind only. Whether the colour is still wanted is decided in the destroy handler.
bool FireflyGoal::CanCollectIt(const ASlotContent& content) const {
  return dynamic_cast<const FireflyChip*>(&content) != nullptr;
}

void FireflyGoal::OnSlotContentPrepareToDestroy(ASlotContent& content) {
  const auto* firefly = dynamic_cast<const FireflyChip*>(&content);
  // Flights are not subtracted here: with 1 left and 1 already flying, a second firefly of that
  // colour is launched too. An unwanted colour is ignored.
  if (!firefly || ColorTarget[firefly->Color()] < 1) return;
  if (CollectionEffect) {
    Launch(content, firefly->Color());
  } else {
    Count(firefly->Color());
  }
}

// The floor at 0 matters when surplus icons land. With 1 left and 2 flying, the first arrival
// brings the count to 0 and the second leaves it there instead of at -1.
void FireflyGoal::Count(ItemColor color) {
  // A firefly that lands after its colour was done counts for nothing.
  ColorTarget.Set(color, std::max(0, ColorTarget[color] - 1));
  if (ColorTarget[color] < 1) {
    if (TargetCounterColor* counter = CounterOf(color)) counter->CompleteGoalParticlePlay();
  }
  Scored = true;
  Control(false);
}

void FireflyGoal::Launch(const ASlotContent& firefly, ItemColor color) {
  auto* effect = ember::CollectionEffect::EmitOnBoard(*this, CollectionEffect, firefly.GetNode().Position());
  // Without an effect the firefly is counted straight away, so it is never lost for want of a
  // picture.
  if (!effect) {
    Count(color);
    return;
  }
  effect->SetCopy(firefly);
  if (TargetCounterColor* counter = CounterOf(color); counter && counter->NodeTarget) {
    effect->SetTarget(*counter->NodeTarget);
  }
  effect->Repaint(color);
  effect->SetItemColor(color);
  // Listed before Play, so that completion already takes this firefly into account and an
  // immediate arrival finds its entry.
  _collectionEffects.push_back({Ref<ALiveContent>(effect), color});
  const Ref<FireflyGoal> goal(this);
  const Ref<ember::CollectionEffect> flying(effect);
  // The colour is captured by value because the chip may be gone on arrival. Nothing is counted if
  // goal or effect has died on the way.
  effect->onReach = [goal, flying, color] {
    if (!goal || !flying) return;
    // The flight has to leave the list before Count runs, since Count calls Control. With 2 left
    // and 1 flying, counting first would give 1 - 1 = 0 and the goal would look complete with one
    // firefly still missing.
    std::erase_if(goal->_collectionEffects, [&flying](const Flight& flight) { return flight.effect == flying.Get(); });
    goal->Count(color);
    if (TargetCounterColor* counter = goal->CounterOf(color)) counter->PlayBounceEffect();
    // Comes last because clearing the callback can destroy the captured goal, effect and colour
    // that the lines above use.
    flying->onReach = nullptr;
  };
  effect->Play();
}

// Flights whose effect has been killed are skipped, so their fireflies become open again.
int FireflyGoal::InFlight(ItemColor color) const {
  return static_cast<int>(std::ranges::count_if(
      _collectionEffects, [color](const Flight& flight) { return flight.effect && flight.color == color; }));
}

bool FireflyGoal::AnyInFlight() const {
  return std::ranges::any_of(_collectionEffects, [](const Flight& flight) { return bool(flight.effect); });
}

// Each colour needs enough flights of its own; an icon of one colour cannot stand in for another.
bool FireflyGoal::EffectsInAirEnoughForGoal() const {
  return std::ranges::all_of(ColorTarget.Entries(), [this](const std::pair<ItemColor, int>& entry) {
    return entry.second - InFlight(entry.first) <= 0;
  });
}

// Complete when no colour is wanted, which includes an empty list, or when flights cover what is
// left. Red with 2 left and 2 flying beside Blue at 0 is complete before either icon lands.
bool FireflyGoal::IsComplete() const {
  const bool noneWanted = std::ranges::none_of(ColorTarget.Entries(),
                                               [](const std::pair<ItemColor, int>& entry) { return entry.second > 0; });
  return noneWanted || (AnyInFlight() && EffectsInAirEnoughForGoal());
}

// Looks at the content's colour and not at its kind; CanCollectIt is the test for a firefly.
bool FireflyGoal::CanCompleteNow(const ASlotContent& content) const {
  const IColored* colored = content.Colored();
  return colored && ColorTarget[colored->Color()] == 1;
}

std::vector<TargetCounter*> FireflyGoal::CreateCounters() {
  std::vector<TargetCounter*> counters;
  if (!Counter) return counters;
  // Counters from an earlier call are forgotten, so that lookups find only those made here.
  _colorCounters.clear();
  for (const auto& [color, count] : ColorTarget.Entries()) {
    TargetCounterColor& counter = Counter.Instantiate();
    counter.SetGoal(*this);
    counter.SetColor(color);
    _colorCounters.emplace_back(color, counter);
    counters.push_back(&counter);
  }
  return counters;
}

// Null when the colour has no counter or it no longer exists; callers then count without the
// visual effects.
TargetCounterColor* FireflyGoal::CounterOf(ItemColor color) const {
  const auto found = std::ranges::find(_colorCounters, color, &std::pair<ItemColor, Ref<TargetCounterColor>>::first);
  return found == _colorCounters.end() ? nullptr : found->second.Get();
}

void FireflyGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  // Reports one property for each colour counter attached to the goal, pairing the starting amount
  // with what is left; counters of another type are passed over.
  for (TargetCounter* subscribed : Counters()) {
    const auto* counter = dynamic_cast<const TargetCounterColor*>(subscribed);
    if (!counter) continue;
    const ItemColor color = counter->Color();
    properties.push_back(CreateGoalPropInfo(GetNode().name + "_" + std::string(EnumName(color)),
                                            StaticColorTarget[color], ColorTarget[color]));
  }
}

void FireflyGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  auto* counter = dynamic_cast<TargetCounterColor*>(targetCounter);
  if (!counter) return;
  const int total = StaticColorTarget[counter->Color()];
  const int wanted = ColorTarget[counter->Color()];
  // The fake show gives the full starting amount whatever has been collected. A colour that
  // started at 0 is marked completed and gets no figure.
  if (fakeShow) {
    counter->SetCompleted(total < 1);
    if (total >= 1) counter->ShowValue(total, total);
  } else if (wanted < 1) {
    counter->SetCompleted(true);
    if (doubleValue) counter->ShowDoubleValue(total, total, true);
  } else {
    counter->SetCompleted(false);
    // With 8 wanted at the start and 3 left, the doubled form shows 8 - 3 = 5 of 8 collected, the
    // plain one 3 of 8 remaining.
    if (doubleValue) {
      counter->ShowDoubleValue(total - wanted, total, false);
    } else {
      counter->ShowValue(wanted, total);
    }
  }
}

}  // namespace ember
