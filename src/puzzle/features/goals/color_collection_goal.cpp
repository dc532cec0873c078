/*
 * Counts down several colours side by side, each under a key: the chip's own colour, or Universal
 * when any colour will do. SetInfo fills the remaining and starting counts from the record, and
 * CreateCounters has to follow it because it makes a counter for each key listed by then. A
 * destroyed chip that is still wanted is counted at once through Collect, or takes off in
 * LaunchFlight and is counted in Land. Flights not yet landed are subtracted from what is left,
 * both to decide completion and to refuse surplus chips.
 */
#include "puzzle/features/goals/color_collection_goal.h"

#include <algorithm>
#include <string>

#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/goals/target_counter_color.h"
#include "puzzle/ui/effects/collection_effect.h"

namespace ember {
namespace {

/// The colour numbers that a record can list.
constexpr int kRecordColors = 7;

// These names end up in the property names that GetCurrentCount builds, so changing one renames a
// property. The return after the switch covers a value that matches no enumerator.
std::string_view ColorName(ItemColor color) {
  switch (color) {
    case ItemColor::Red:
      return "Red";
    case ItemColor::Green:
      return "Green";
    case ItemColor::Blue:
      return "Blue";
    case ItemColor::Yellow:
      return "Yellow";
    case ItemColor::Purple:
      return "Purple";
    case ItemColor::Orange:
      return "Orange";
    case ItemColor::DarkBlue:
      return "DarkBlue";
    case ItemColor::Unknown:
      return "Unknown";
    case ItemColor::Uncolored:
      return "Uncolored";
    case ItemColor::Universal:
      return "Universal";
  }
  return "Unknown";
}

}  // namespace

// Because a missing colour reads as 0, callers can treat an unlisted colour as one that is not
// wanted.
int ColorCounts::operator[](ItemColor color) const {
  const auto found = std::ranges::find(_entries, color, &std::pair<ItemColor, int>::first);
  return found == _entries.end() ? 0 : found->second;
}

// An existing entry is changed in place, so the order holds and a colour counted down to 0 stays
// listed.
void ColorCounts::Set(ItemColor color, int count) {
  const auto found = std::ranges::find(_entries, color, &std::pair<ItemColor, int>::first);
  if (found == _entries.end()) {
    _entries.emplace_back(color, count);
  } else {
    found->second = count;
  }
}

void ColorCollectionGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("Counter", Counter);
  fields("CollectionEffect", CollectionEffect);
  fields("target", target);
}

void ColorCollectionGoal::Initialize() {
  Log::Message("Initalize level goal: " + GetNode().name);
  ALevelGoal::Initialize();
  // Removing first keeps a repeated Initialize from counting each chip twice.
  Project::OnSlotContentPrepareToDestroy->Remove(this, &ColorCollectionGoal::OnSlotContentPrepareToDestroy);
  Project::OnSlotContentPrepareToDestroy->Add(this, &ColorCollectionGoal::OnSlotContentPrepareToDestroy);
}

void ColorCollectionGoal::OnKill() {
  // Pooled, the goal must neither go on counting nor keep this level's progress for the next.
  Project::OnSlotContentPrepareToDestroy->Remove(this, &ColorCollectionGoal::OnSlotContentPrepareToDestroy);
  // The colour counts and the universal flag are not reset here; SetInfo overwrites them for the
  // next level.
  _collectionEffects.clear();
  _colorCounters.clear();
  Scored = false;
  ALevelGoal::OnKill();
}

void ColorCollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* /*session*/, const LevelDesign* /*design*/) {
  ColorTarget.Clear();
  StaticColorTarget.Clear();
  // This figure bounds the colour numbers and is not an amount. With count 3, count_0 12, count_1
  // 0 and count_2 15, the loop reads three entries and lists colours 0 and 2.
  const int colors = info[TargetCountParameter].Int();
  for (int index = 0; index < colors; ++index) {
    const int count = info[std::string(CollectionSizeParameter) + std::to_string(index)].Int();
    // A zero is left out altogether, so no counter is made for that colour. Testing it first also
    // keeps an unused high number from raising the warning below.
    if (count == 0) continue;
    if (index >= kRecordColors) {
      // Only the seven real colours have numbers; a larger one would count chips of no colour at all.
      Log::MessageWarning("A colour goal lists colour " + std::to_string(index) + ", which does not exist");
      continue;
    }
    ColorTarget.Set(static_cast<ItemColor>(index), count);
    StaticColorTarget.Set(static_cast<ItemColor>(index), count);
  }
  const int universal = info[UniversalColorCountParametr].Int();
  // Assigned on each call, so a reused goal does not stay in the mode of its last level.
  _isUniversalColor = universal != 0;
  if (_isUniversalColor) {
    ColorTarget.Set(ItemColor::Universal, universal);
    StaticColorTarget.Set(ItemColor::Universal, universal);
  }
}

// Targets, flights and counters have to be looked up by the same key, or a chip would be launched
// under one entry and counted under another.
ItemColor ColorCollectionGoal::KeyOf(ItemColor chipColor) const {
  return _isUniversalColor ? ItemColor::Universal : chipColor;
}

int ColorCollectionGoal::InFlight(ItemColor color) const {
  // An effect killed on the way, with the board, counts no more.
  return static_cast<int>(std::ranges::count_if(
      _collectionEffects, [color](const Flight& flight) { return flight.effect && flight.key == color; }));
}

int ColorCollectionGoal::InFlight() const {
  return static_cast<int>(
      std::ranges::count_if(_collectionEffects, [](const Flight& flight) { return bool(flight.effect); }));
}

// With 3 left and 2 flying one is still open, so the answer is no; a third take-off makes it 0 and
// the answer yes. A colour that is not listed gives yes at once.
bool ColorCollectionGoal::EffectsInAirEnoughForGoal(ItemColor color) const {
  return ColorTarget[color] - InFlight(color) < 1;
}

bool ColorCollectionGoal::CanCollectIt(const ASlotContent& content) const {
  if (!target || !content.EqualContent(&*target)) return false;
  // A goal that is only a template answers for the level tools, before any colour is known.
  if (!GetNode().GetScene()) return true;
  const IColored* colored = content.Colored();
  if (!colored) return false;
  const ItemColor key = KeyOf(colored->Color());
  // Refuses a chip whose colour is covered by flights even though the count has not moved yet: 5
  // left and 5 flying takes no sixth.
  return ColorTarget[key] != 0 && !EffectsInAirEnoughForGoal(key);
}

void ColorCollectionGoal::OnSlotContentPrepareToDestroy(ASlotContent& content) {
  // Colour and need are tested again here because CanCollectIt accepts a matching kind without
  // looking at either when the goal is in no scene.
  if (!CanCollectIt(content) || !content.Colored()) return;
  const ItemColor chipColor = content.Colored()->Color();
  const ItemColor key = KeyOf(chipColor);
  if (ColorTarget[key] == 0 || EffectsInAirEnoughForGoal(key)) return;
  if (CollectionEffect) {
    LaunchFlight(content, chipColor, key);
  } else {
    Collect(key);
  }
}

void ColorCollectionGoal::Collect(ItemColor key) {
  Scored = true;
  // Lowered before the counter and Control are called, so both work from the new number.
  ColorTarget.Set(key, ColorTarget[key] - 1);
  if (ColorTarget[key] < 1) {
    if (TargetCounterColor* counter = CounterOf(key)) counter->CompleteGoalParticlePlay();
  }
  Control(false);
}

void ColorCollectionGoal::LaunchFlight(const ASlotContent& content, ItemColor chipColor, ItemColor key) {
  auto* effect = ember::CollectionEffect::EmitOnBoard(*this, CollectionEffect, content.GetNode().Position());
  // A chip whose icon cannot be made is still counted, without the flight.
  if (!effect) {
    Collect(key);
    return;
  }
  effect->SetItem(&content, ItemColor::Unknown);
  if (TargetCounterColor* counter = CounterOf(key); counter && counter->NodeTarget) {
    effect->SetTarget(*counter->NodeTarget);
  }
  // The picture takes the chip's colour while the effect carries the key. On a goal of any colour,
  // a red chip flies red but counts as Universal.
  effect->Repaint(chipColor);
  effect->SetItemColor(key);
  // Listed before Play, so the chip already counts as in flight when the effect starts and an
  // immediate arrival finds its entry.
  _collectionEffects.push_back({Ref<ALiveContent>(effect), key});
  Ref<ColorCollectionGoal> goal(this);
  Ref<ember::CollectionEffect> flying(effect);
  // The key is captured by value because the chip may be gone on arrival. If goal or effect has
  // died by then, nothing is counted.
  effect->onReach = [goal, flying, key] {
    if (goal && flying) goal->Land(*flying, key);
  };
  effect->Play();
}

// Count and flight list must both be updated before Control runs. With 4 left and 2 flying, 2 are
// open; after both steps it is 3 - 1 = 2 again, but between them it reads 3 - 2 = 1, which would
// make the goal look nearer its end than it is.
void ColorCollectionGoal::Land(const ember::CollectionEffect& effect, ItemColor key) {
  Scored = true;
  ColorTarget.Set(key, ColorTarget[key] - 1);
  std::erase_if(_collectionEffects, [&effect](const Flight& flight) { return flight.effect == &effect; });
  Control(false);
  if (TargetCounterColor* counter = CounterOf(key)) {
    counter->PlayBounceEffect();
    if (ColorTarget[key] < 1) counter->CompleteGoalParticlePlay();
  }
}

// Each colour has to be covered by its own flights; spare chips of one do not help another. With
// no colour listed the result is true.
bool ColorCollectionGoal::IsComplete() const {
  return std::ranges::all_of(ColorTarget.Entries(), [this](const std::pair<ItemColor, int>& entry) {
    return entry.second < 1 || EffectsInAirEnoughForGoal(entry.first);
  });
}

// Answers for this chip's key alone: true if exactly one more is needed beyond those flying, as
// with 3 left and 2 in the air. Other colours are not asked about.
bool ColorCollectionGoal::CanCompleteNow(const ASlotContent& content) const {
  const IColored* colored = content.Colored();
  if (!colored) return false;
  // On a goal of any colour all flights carry the Universal key, so the total in flight is the
  // right number to subtract.
  if (_isUniversalColor) return ColorTarget[ItemColor::Universal] - InFlight() == 1;
  return ColorTarget[colored->Color()] - InFlight(colored->Color()) == 1;
}

std::vector<TargetCounter*> ColorCollectionGoal::CreateCounters() {
  std::vector<TargetCounter*> counters;
  if (!Counter) return counters;
  for (const auto& [color, count] : ColorTarget.Entries()) {
    TargetCounterColor& counter = Counter.Instantiate();
    counter.SetGoal(*this);
    counter.SetColor(color);
    counters.push_back(&counter);
    // A further call replaces the colour's entry, so flights aim at the newest counter.
    std::erase_if(_colorCounters, [color](const auto& entry) { return entry.first == color; });
    _colorCounters.emplace_back(color, counter);
  }
  return counters;
}

// Null when no counter was made for the key or it no longer exists, so callers test the result
// before use.
TargetCounterColor* ColorCollectionGoal::CounterOf(ItemColor key) const {
  const auto found = std::ranges::find(_colorCounters, key, &std::pair<ItemColor, Ref<TargetCounterColor>>::first);
  return found == _colorCounters.end() ? nullptr : found->second.Get();
}

void ColorCollectionGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  auto* counter = dynamic_cast<TargetCounterColor*>(targetCounter);
  if (!counter) return;
  const ItemColor color = counter->Color();
  const int start = StaticColorTarget[color];
  const int left = ColorTarget[color];
  // The fake show displays the starting amount whatever the progress, and marks a colour that
  // started at 0 as completed without giving it a figure.
  if (fakeShow) {
    counter->SetCompleted(start < 1);
    if (start >= 1) counter->ShowValue(start, start);
  } else if (left < 1) {
    counter->SetCompleted(true);
    if (doubleValue) counter->ShowDoubleValue(start, start, true);
  } else {
    counter->SetCompleted(false);
    // With 12 wanted at the start and 5 left, the doubled form shows 12 - 5 = 7 of 12 collected,
    // the plain one 5 of 12 remaining.
    if (doubleValue) {
      counter->ShowDoubleValue(start - left, start, false);
    } else {
      counter->ShowValue(left, start);
    }
  }
}

void ColorCollectionGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  // Walks the counters and not the colour list, so a colour without a counter is not reported.
  for (TargetCounter* subscribed : Counters()) {
    const auto* counter = dynamic_cast<const TargetCounterColor*>(subscribed);
    if (!counter) continue;
    const ItemColor color = counter->Color();
    properties.push_back(CreateGoalPropInfo(GetNode().name + "_" + std::string(ColorName(color)),
                                            StaticColorTarget[color], ColorTarget[color]));
  }
}

}  // namespace ember
