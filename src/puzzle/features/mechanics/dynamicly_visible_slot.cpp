/*
 * Keeps a cell out of play until its condition holds, then grows it into the board.
 * ApplyContentSettings reads the condition and enters the modifier in the shared list of waiting
 * cells; AnalyzeMove tests it and, when it holds, JoinTheBoard takes it off the list and activates
 * the slot. The growth goes into the shared `SlotsChangingSequence`, which must be made ready
 * before AnalyzeMove is called. A killed modifier leaves the list too.
 */
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/mechanics/feature_helpers.h"

namespace ember {
namespace {

// These bound the range check in CreateActiveCondition. An enumerator added after the last one is
// refused as unknown until the bound moves with it.
constexpr int kLastComparision = static_cast<int>(Comparision::GreaterOrEqual);
constexpr int kLastConditionType = static_cast<int>(ConditionType::Chips);

// Compares exact dynamic classes, so an object of a derived class does not count as its base.
bool IsOfClass(const ASlotContent& content, const ASlotContent& model) { return typeid(content) == typeid(model); }

}  // namespace

void DynamiclyVisibleSlot::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("_slotScaleDelay", _slotScaleDelay);
  fields("_slotScaleTime", _slotScaleTime);
  fields("Placeholder", Placeholder);
}

void DynamiclyVisibleSlot::ApplyContentSettings(Slot& slot, const SlotContent& info) {
  const LevelParameter* value = level_parameters::Find(info.parameters, ValueVariable);
  // A cell whose value is 0 or missing is not taken out of play here, yet it is still listed below
  // and its condition tested.
  if (value && value->Int() > 0) {
    slot.ChangeActive(false, true);
    ShowPlaceholder(slot);
  }
  ActiveVisibilityCondition = CreateActiveCondition(info);
  ActiveDynamicVisibleSlots->emplace_back(this);
}

// A missing parameter reads as 0, so settings without a condition type give `None`, which never
// holds, and a missing comparison means `Equal`. The cell (-1, -1) in a warning stands for a
// modifier without a slot.
VisibilityCondition DynamiclyVisibleSlot::CreateActiveCondition(const SlotContent& info) {
  const auto read = [&info](std::string_view name) {
    const LevelParameter* parameter = level_parameters::Find(info.parameters, name);
    return parameter ? parameter->Int() : 0;
  };
  VisibilityCondition condition;
  condition.Value = read(ValueVariable);
  const int type = read(ConditionVariable);
  const int comparision = read(ComparisionVariable);
  const Vec2i cell = GetSlot() ? GetSlot()->Position : Vec2i(-1, -1);
  // Checked before the casts, since CheckCondition throws on a comparison outside its enum. The
  // condition returned here keeps the type `None`.
  if (type < 0 || type > kLastConditionType || comparision < 0 || comparision > kLastComparision) {
    // A condition that cannot be told never holds.
    EngineLog::Warning(fmt::format("The cell ({}, {}) waits for condition {} compared by {}, which do not exist",
                                   cell.x, cell.y, type, comparision));
    return condition;
  }
  condition.ConditionType = static_cast<ConditionType>(type);
  condition.Comparision = static_cast<Comparision>(comparision);
  _targetTileType = nullptr;
  _targetBlockTileType = nullptr;
  _targetTileColor = ItemColor::Unknown;
  if (condition.ConditionType == ConditionType::Chips) {
    const LevelParameter* target = level_parameters::Find(info.parameters, TargetTileParameter);
    const std::string_view text = target ? std::string_view(target->Text) : std::string_view();
    // The same text is tried as a chip and as a block, and a lookup that finds no such class
    // leaves its pointer null. The templates found serve only as samples of the class for
    // CountTargets.
    FeatureHelpers::ParseToTargetTile(text, _targetTileType, _targetTileColor,
                                      [this] { return Content().GetPrefabList<AChip>(); });
    FeatureHelpers::ParseBlockToTargetTile(text, _targetBlockTileType,
                                           [this] { return Content().GetPrefabList<ABlock>(); });
    if (!_targetTileType && !_targetBlockTileType) {
      EngineLog::Warning(
          fmt::format("The cell ({}, {}) counts \"{}\", which names no chip or block", cell.x, cell.y, text));
    }
  }
  return condition;
}

bool DynamiclyVisibleSlot::CheckCondition(Comparision comparision, int value, int target) {
  switch (comparision) {
    case Comparision::Equal:
      return value == target;
    case Comparision::NonEqual:
      return value != target;
    case Comparision::Less:
      return value < target;
    case Comparision::LessOrEqual:
      return value <= target;
    case Comparision::Greater:
      return value > target;
    case Comparision::GreaterOrEqual:
      return value >= target;
  }
  // Reached only with a value that is no enumerator; level settings are filtered before they get
  // here.
  throw std::out_of_range("comparision");
}

bool DynamiclyVisibleSlot::IsTagVisible(const SlotSettings& slot) { return slot.HasContent("DynamiclyVisibleSlot"); }

// With the type `Turn`, `GreaterOrEqual` and a value of 5, the cell still waits after 4 moves and
// joins after 5.
bool DynamiclyVisibleSlot::Holds(int moveNumber) const {
  const VisibilityCondition& condition = ActiveVisibilityCondition;
  switch (condition.ConditionType) {
    case ConditionType::Turn:
      return CheckCondition(condition.Comparision, moveNumber, condition.Value);
    case ConditionType::Chips:
      return CheckCondition(condition.Comparision, CountTargets(), condition.Value);
    case ConditionType::None:
      break;
  }
  return false;
}

// Adds at most one per cell. For "SimpleChip_Red" a red SimpleChip adds 1 and a blue one 0; a chip
// without a colour counts whatever colour was named.
int DynamiclyVisibleSlot::CountTargets() const {
  int count = 0;
  for (const auto& [position, ref] : SlotManager().AllActive) {
    const Slot* slot = ref.Get();
    if (!slot) continue;
    const ABlock* block = slot->Block.Get();
    // When a block is sought, a cell with a block is judged by that block alone. When only a chip
    // is sought, the cell goes on to the chip test.
    if (block && _targetBlockTileType) {
      count += IsOfClass(*block, *_targetBlockTileType);
      continue;
    }
    const AChip* chip = slot->Chip();
    if (!chip || !_targetTileType || !IsOfClass(*chip, *_targetTileType)) continue;
    const IColored* colored = chip->Colored();
    count += !colored || _targetTileColor == ItemColor::Unknown || colored->Color() == _targetTileColor;
  }
  return count;
}

void DynamiclyVisibleSlot::AnalyzeMove(int moveNumber) {
  if (Holds(moveNumber)) JoinTheBoard();
}

void DynamiclyVisibleSlot::JoinTheBoard() {
  Slot* slot = GetSlot();
  if (!slot) return;
  Node& cell = slot->GetNode();
  // Shrunk to nothing before the slot is activated, so that the cell does not show at full size
  // before its growth starts.
  cell.SetLocalScale({0, 0, 0});
  RemovePlaceholder();
  // The reaction is walking this list while the entry is erased, so its loop has to allow for the
  // list getting shorter.
  std::erase(*ActiveDynamicVisibleSlots, Ref<DynamiclyVisibleSlot>(this));
  slot->ChangeActive(true, true);
  // The board's rim goes round the new cell.
  slot->Borders.Reset();
  slot->ApplyBorders();
  // The neighbours had a rim towards the place that was out of play, so theirs is built anew as
  // well.
  for (const Side side : SideExtension::AllSides) {
    if (Slot* neighbour = slot->NearSlot.Get(side)) {
      neighbour->Borders.Reset();
      neighbour->ApplyBorders();
    }
  }
  // Inserted at time 0, so cells that join in the same reaction grow side by side instead of one
  // after another.
  SlotsChangingSequence->Insert(0, Tweens::Scale(cell, 1, _slotScaleTime).Delayed(_slotScaleDelay));
}

// An earlier placeholder is removed first, so a repeated call leaves only one. It hangs in the
// scene folder, not under the cell, and is therefore placed by the slot's board position.
void DynamiclyVisibleSlot::ShowPlaceholder(const Slot& slot) {
  RemovePlaceholder();
  if (!Placeholder || !RunTimeData) return;
  Node* folder = FieldAssistant().SceneFolder.Get();
  if (!folder) return;
  Node& placeholder = Placeholder.Instantiate(folder);
  const Vec2 place = Utils::SlotPosToTransformPos(slot.Position);
  placeholder.SetLocalPosition({place.x, place.y, 0});
  _placeholder = placeholder;
}

void DynamiclyVisibleSlot::RemovePlaceholder() {
  if (Node* placeholder = _placeholder.Get()) placeholder->Destroy();
  _placeholder = nullptr;
}

void DynamiclyVisibleSlot::OnKill() {
  RemovePlaceholder();
  std::erase(*ActiveDynamicVisibleSlots, Ref<DynamiclyVisibleSlot>(this));
  ASlotModifier::OnKill();
}

}  // namespace ember
