/*
 * Applies a level's gravity map to the board and takes it back when the extension ends. Setup
 * checks the record, keeps a copy in the shared `_info`, then rewrites the falling sides of each
 * active slot, gathers the distinct ones and hangs arrows. GetDirection is static and reads only
 * `_info`, so callers need no instance, and it answers `Bottom` while no map is held. Both ways
 * out, kill and destroy, go through Forget.
 */
#include "puzzle/features/mechanics/anti_gravitation.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

constexpr float kQuarterTurn = 90;
constexpr float kHalfTurn = 180;

std::string_view SideName(Side side) {
  switch (side) {
    case Side::Right:
      return "Right";
    case Side::Top:
      return "Top";
    case Side::Left:
      return "Left";
    default:
      return "Bottom";
  }
}

// A parameter that is absent reads the same as one set to false.
bool IsSet(const SlotExtension& entry, std::string_view name) {
  const LevelParameter* parameter = level_parameters::Find(entry.parameters, name);
  return parameter && parameter->Bool();
}

}  // namespace

float AntiGravitation::AngleFor(Side side) {
  switch (side) {
    case Side::Right:
      return kQuarterTurn;
    case Side::Top:
      return kHalfTurn;
    case Side::Left:
      return -kQuarterTurn;
    default:
      return 0;
  }
}

// With "Right" set and no restriction, the result is Right followed by the sides adjacent to it.
// The restriction belongs to the whole entry, so it drops the diagonals of each side that is set.
std::vector<Side> AntiGravitation::FallingSidesOf(const SlotExtension& entry) {
  std::vector<Side> sides;
  const bool straightOnly = IsSet(entry, kDiagonalRestrict);
  for (const Side side : SideExtension::OnlyStraightSides) {
    if (!IsSet(entry, SideName(side))) continue;
    sides.push_back(side);
    if (straightOnly) continue;
    for (const Side diagonal : SideExtension::Adjacent(side)) sides.push_back(diagonal);
  }
  return sides;
}

void AntiGravitation::Setup(LevelExtensionInfo& info) {
  if (!info.HasAnySettings()) return;
  ember::SlotManager& slots = SlotManager();
  // This check comes before anything is changed, so a refused map leaves the slots as they were.
  // With 63 active cells, 60 entries are refused and 70 are accepted, since entries outside the
  // active cells are never looked up.
  if (info.ConfiguredSlotsCount() < slots.AllActive.Count()) {
    EngineLog::Warning(fmt::format("The gravity map has {} cells of the {} in play, and is left aside",
                                   info.ConfiguredSlotsCount(), slots.AllActive.Count()));
    return;
  }
  *_info = info.Clone();
  _gravityMap.clear();
  for (const auto& [position, ref] : slots.AllActive) {
    Slot* slot = ref.Get();
    if (!slot) continue;
    slot->FallingSides.clear();
    // A cell that the map leaves out falls nowhere, like one whose entry sets no side.
    const SlotExtension* entry = info.GetSlot(position);
    if (!entry) continue;
    for (const Side side : FallingSidesOf(*entry)) {
      slot->FallingSides.push_back(side);
      if (std::ranges::find(_gravityMap, side) == _gravityMap.end()) _gravityMap.push_back(side);
    }
    // Reads the entry back through `_info`, which is why the copy is stored before this loop.
    const Side main = GetDirection(position);
    if (main != Side::Bottom) ShowArrow(*slot, main);
  }
  _initialized = true;
}

Side AntiGravitation::GetDirection(Vec2i pos) {
  const std::optional<LevelExtensionInfo>& info = *_info;
  if (!info) return Side::Bottom;
  const SlotExtension* entry = info->GetSlot(pos);
  if (!entry) return Side::Bottom;
  // When an entry sets several sides, the order of `OnlyStraightSides` decides which is the main
  // one, not the order in the record.
  for (const Side side : SideExtension::OnlyStraightSides) {
    if (IsSet(*entry, SideName(side))) return side;
  }
  return Side::Bottom;
}

void AntiGravitation::ShowArrow(Slot& slot, Side side) {
  if (!DirectionArrow) return;
  Node& arrow = DirectionArrow.Instantiate(&slot.GetNode());
  arrow.SetLocalPosition(Vec3(0, 0, 0));
  arrow.SetLocalAngle(AngleFor(side));
  _arrows.emplace_back(arrow);
}

// Can run twice, as on a kill followed by a destroy: the second call finds the flag down and the
// lists empty.
void AntiGravitation::Forget() {
  // Only the map that this extension set up is dropped; another board may have set up its own since.
  if (_initialized) _info->reset();
  for (const Ref<Node>& arrow : _arrows) {
    // An arrow is a child of its slot's node and may already be gone, hence the check through the
    // reference.
    if (Node* node = arrow.Get()) node->Destroy();
  }
  _arrows.clear();
  _gravityMap.clear();
  _initialized = false;
}

void AntiGravitation::OnKill() {
  Forget();
  ALevelExtension::OnKill();
}

void AntiGravitation::OnDestroy() {
  Forget();
  ALevelExtension::OnDestroy();
}

void AntiGravitation::Describe(Fields& fields) {
  ALevelExtension::Describe(fields);
  fields("DirectionArrow", DirectionArrow);
}

}  // namespace ember
