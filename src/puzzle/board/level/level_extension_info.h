/// The record of one level-wide feature (walls, gravity maps, the dialogue script, multi-cell blockers): the feature's
/// template, its own settings and its settings per cell. Board building makes one live extension from each record and
/// hands the record to it.
///
/// The settings per cell are indexed on first use by cell. Building the index keeps only the first entry of a cell,
/// so a list that named a cell twice shrinks at that moment.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/mechanics/moving_way_collections.h"

namespace ember {

struct LevelExtensionInfo {
  LevelExtensionInfo() = default;
  explicit LevelExtensionInfo(TemplateRef<> prefab) : prefab(std::move(prefab)) {}

  /// Whether the template's extension consists of details in the cells.
  bool HasDetails() const;
  bool HasAnySettings() const { return !_slotParameters.empty(); }
  int ConfiguredSlotsCount() const { return static_cast<int>(_slotParameters.size()); }

  /// An extension-wide setting; a missing one is appended when `createIfNeeded`, else null.
  LevelParameter* Parameter(std::string_view name, bool createIfNeeded);
  void RemoveParametr(std::string_view name);

  /// A cell's settings, through the index; a missing cell is appended when `createIfNeeded`, else null. Good until
  /// the list changes.
  SlotExtension* Slot(Vec2i coord, bool createIfNeeded);
  /// Stores `value` for `coord`, replacing what was there, when the value is for that cell; null removes the cell.
  void SetSlot(Vec2i coord, std::optional<SlotExtension> value);
  /// By a plain search, without indexing.
  const SlotExtension* GetSlot(Vec2i coord) const;
  /// The indexed entries, in order.
  std::vector<SlotExtension> GetAllSlots();
  void ClearSlots();
  /// Drops the index, so that the next indexed access rebuilds it from the list.
  void Refresh() { _indexed = false; }

  auto begin() const { return _slotParameters.begin(); }
  auto end() const { return _slotParameters.end(); }

  /// The ways that the setting `dataKey` holds as JSON text; none when the setting is missing or empty, or its text is
  /// no way record (which is logged).
  std::optional<MovingWayCollections> GetWayCollections(std::string_view dataKey) const;

  /// Starts without an index.
  LevelExtensionInfo Clone() const;
  /// The same template and equal extension-wide settings; the cells take no part.
  bool operator==(const LevelExtensionInfo& other) const;

  void Describe(Fields& fields);

  LevelParameters levelParameters;
  TemplateRef<> prefab;
  std::vector<SlotExtension> _slotParameters;

 private:
  void BuildIndex();
  SlotExtension* Indexed(Vec2i coord);

  /// Not stored: whether `_slotParameters` has been de-duplicated by cell.
  bool _indexed = false;
};

}  // namespace ember
