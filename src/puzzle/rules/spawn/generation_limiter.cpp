/*
 * Keeps a running count of the chips of one class and colour and derives two flags from it, one to
 * force the chip and one to prevent it. Repaints and removals change the count, and each change is
 * followed by UpdateLimits so that the flags agree with it. TryForce looks at neither the count
 * nor the flags: it decides by the cells already granted in this fall, a record that
 * OnAllChipsFall clears.
 */
#include "puzzle/rules/spawn/generation_limiter.h"

#include <algorithm>
#include <typeinfo>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"

namespace ember {
namespace {

/// A generator forced this often in one fall is refused from then on, whichever generator asks.
constexpr int kRepeatsPerFall = 1;
/// More forced generators than this in line beside one refuse it.
constexpr int kForcedNeighboursAllowed = 1;

}  // namespace

GenerationLimiter::GenerationLimiter(const AChip& chip, ItemColor color, int minOnField, int maxOnField)
    : _chip(const_cast<AChip*>(&chip)),
      _chipName(chip.GetNode().name),
      _chipClass(typeid(chip)),
      _color(color),
      _minOnField(minOnField),
      _maxOnField(maxOnField) {
  Project::Repainted->Add(&_listening, [this](ASlotContent& content, ItemColor previous, bool wasPainted) {
    OnRepainted(content, previous, wasPainted);
  });
  Project::ContentRemoved->Add(&_listening, [this](ALiveContent& content) { OnContentRemoved(content); });
  Project::OnAllChipsFall->Add(&_listening, [this] { OnAllChipsFall(); });
  // The count is still 0 here, so a minimum above 0 asks for forcing from the start.
  UpdateLimits();
}

void GenerationLimiter::UpdateLimits() {
  // With a minimum of 2 and a maximum of 5, counts 0 and 1 force, 2 to 4 do neither, and 5 or more
  // prevent.
  _needForceSpawn = _currentValue < _minOnField;
  _needPreventSpawn = _maxOnField > 0 && _currentValue >= _maxOnField;
}

bool GenerationLimiter::TryRegisterUncoloredContent(const ASlotContent& content) {
  if (!IsSameChip(content) || !IsSameColor(content)) return false;
  ++_currentValue;
  UpdateLimits();
  return true;
}

bool GenerationLimiter::TryForce(const ASlotContent& generator) {
  const Slot* slot = generator.GetSlot();
  return slot && TryForce(slot->Position);
}

bool GenerationLimiter::TryForce(Vec2i generatorPosition) {
  // The counter is shared by all cells. The first repeat raises it to 1 and is granted; the next
  // raises it to 2 and is refused, as are later ones until the fall ends.
  if (WasForced(generatorPosition)) return ++_forceCounter == kRepeatsPerFall;
  if (CountForcedNeighbours(generatorPosition) > kForcedNeighboursAllowed) return false;
  _forcedThisTurn.push_back(generatorPosition);
  return true;
}

void GenerationLimiter::OnRepainted(const ASlotContent& content, ItemColor previousColor, bool wasPainted) {
  if (!IsSameChip(content)) return;
  // Leaving and joining the colour are judged apart. A repaint to the same colour subtracts one
  // and adds one, and a first painting can only add.
  if (wasPainted && previousColor == _color) --_currentValue;
  if (IsSameColor(content)) ++_currentValue;
  UpdateLimits();
}

void GenerationLimiter::OnContentRemoved(const ALiveContent& content) {
  if (!IsSameChip(content) || !IsSameColor(content)) return;
  --_currentValue;
  UpdateLimits();
}

void GenerationLimiter::OnAllChipsFall() {
  _forceCounter = 0;
  _forcedThisTurn.clear();
}

bool GenerationLimiter::IsSameChip(const ALiveContent& content) const {
  // The exact class is compared, so a chip of a derived class is a different chip.
  return dynamic_cast<const AChip*>(&content) && std::type_index(typeid(content)) == _chipClass;
}

bool GenerationLimiter::IsSameColor(const ALiveContent& content) const {
  const auto* colored = dynamic_cast<const IColored*>(&content);
  return colored ? colored->Color() == _color : _color == ColorOfUncolored;
}

bool GenerationLimiter::WasForced(Vec2i position) const { return std::ranges::count(_forcedThisTurn, position) > 0; }

int GenerationLimiter::CountForcedNeighbours(Vec2i position) const {
  int count = 0;
  for (const Side side : SideExtension::OnlyStraightSides) {
    const Vec2i step = SideExtension::ToVector2Int(side);
    // Each walk stops at the first cell that was not forced. If the two nearest cells on one side
    // were forced, the count is 2 and TryForce refuses; if only the second was, the gap ends the
    // walk at 0.
    for (Vec2i next = position + step; WasForced(next); next += step) ++count;
  }
  return count;
}

}  // namespace ember
