/*
 * Looks up and edits the settings of one level-wide feature. Access through `Slot`, `SetSlot` and
 * `GetAllSlots` first de-duplicates the cell list in place, while `GetSlot` searches the list as
 * it stands. Both find the same entry for a cell, because de-duplication keeps the first one.
 */
#include "puzzle/board/level/level_extension_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/data/json_mapper.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

bool LevelExtensionInfo::HasDetails() const {
  if (!prefab) return false;
  const ALevelExtension* extension = prefab.Root().Get<ALevelExtension>();
  return extension && extension->HasDetails();
}

LevelParameter* LevelExtensionInfo::Parameter(std::string_view name, bool createIfNeeded) {
  const auto found = std::ranges::find(levelParameters, name, &LevelParameter::name);
  if (found != levelParameters.end()) return &*found;
  // Appending can move the whole vector, so pointers returned earlier may dangle after a call that
  // creates.
  return createIfNeeded ? &levelParameters.emplace_back(std::string(name)) : nullptr;
}

void LevelExtensionInfo::RemoveParametr(std::string_view name) {
  const auto found = std::ranges::find(levelParameters, name, &LevelParameter::name);
  if (found != levelParameters.end()) levelParameters.erase(found);
}

void LevelExtensionInfo::BuildIndex() {
  if (_indexed) return;
  std::vector<SlotExtension> firstOfEach;
  for (SlotExtension& entry : _slotParameters) {
    // A list naming the cells A, B, A becomes A, B; the settings of the second A are dropped, not
    // merged.
    if (std::ranges::find(firstOfEach, entry.coord, &SlotExtension::coord) == firstOfEach.end()) {
      firstOfEach.push_back(std::move(entry));
    }
  }
  _slotParameters = std::move(firstOfEach);
  _indexed = true;
}

SlotExtension* LevelExtensionInfo::Indexed(Vec2i coord) {
  BuildIndex();
  const auto found = std::ranges::find(_slotParameters, coord, &SlotExtension::coord);
  return found != _slotParameters.end() ? &*found : nullptr;
}

// A created entry is appended without touching the flag: the search has just shown that the cell
// is missing, so the list stays free of duplicates.
SlotExtension* LevelExtensionInfo::Slot(Vec2i coord, bool createIfNeeded) {
  if (SlotExtension* entry = Indexed(coord)) return entry;
  return createIfNeeded ? &_slotParameters.emplace_back(coord) : nullptr;
}

void LevelExtensionInfo::SetSlot(Vec2i coord, std::optional<SlotExtension> value) {
  BuildIndex();
  // A value for another cell is ignored, and the entry already stored for `coord` stays.
  if (value && value->coord != coord) return;
  // Replacing erases and then appends, so the cell moves to the end of the list.
  std::erase_if(_slotParameters, [coord](const SlotExtension& entry) { return entry.coord == coord; });
  if (value) _slotParameters.push_back(std::move(*value));
}

const SlotExtension* LevelExtensionInfo::GetSlot(Vec2i coord) const {
  const auto found = std::ranges::find(_slotParameters, coord, &SlotExtension::coord);
  return found != _slotParameters.end() ? &*found : nullptr;
}

std::vector<SlotExtension> LevelExtensionInfo::GetAllSlots() {
  BuildIndex();
  return _slotParameters;
}

void LevelExtensionInfo::ClearSlots() { _slotParameters.clear(); }

std::optional<MovingWayCollections> LevelExtensionInfo::GetWayCollections(std::string_view dataKey) const {
  const LevelParameter* parameter = level_parameters::Find(levelParameters, dataKey);
  if (!parameter || parameter->Text.empty()) return std::nullopt;
  // Unreadable text is treated like a missing setting, so one bad record does not stop the caller.
  try {
    return FromJson<MovingWayCollections>(parameter->Text, std::string(dataKey));
  } catch (const DataError& error) {
    EngineLog::Warning(fmt::format("The ways of {} are unreadable: {}", prefab.Name(), error.what()));
    return std::nullopt;
  }
}

LevelExtensionInfo LevelExtensionInfo::Clone() const {
  LevelExtensionInfo clone = *this;
  // The copied list may already be de-duplicated; checking it again on first use leaves such a
  // list unchanged.
  clone._indexed = false;
  return clone;
}

bool LevelExtensionInfo::operator==(const LevelExtensionInfo& other) const {
  return prefab.Name() == other.prefab.Name() && levelParameters == other.levelParameters;
}

}  // namespace ember
