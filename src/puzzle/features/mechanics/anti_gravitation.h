/// A level's own gravity: each cell says towards which of the four straight sides its chip falls, "Right", "Top",
/// "Left" or "Bottom", possibly several, and with "DiagonalRestrict" whether it may also slide by the diagonals
/// beside them. The map is built once, before every other level extension, and rewrites the cells' `FallingSides`;
/// gravity takes its straight directions from `GravityMap`, and walls, teleports and ingredient holders ask a cell's
/// main side with `GetDirection`.
///
/// The map needs an entry for every cell in play. A record with no entries, or with fewer than the cells in play, is
/// left aside as a whole: the cells keep their usual fall downwards.
///
/// Cells that fall by any other way than straight down show an arrow of their main side, so that a player sees it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/level/level_extension.h"

namespace ember {

class Slot;

class AntiGravitation final : public ALevelExtension {
 public:
  static constexpr std::string_view kDiagonalRestrict = "DiagonalRestrict";

  /// Shown in every cell whose main side is not `Bottom`, turned to that side; drawn pointing down.
  TemplateRef<> DirectionArrow;

  bool Initialized() const { return _initialized; }
  /// Every falling direction that some cell uses, each once, in the order they first appear.
  const std::vector<Side>& GravityMap() const { return _gravityMap; }

  void Setup(LevelExtensionInfo& info) override;

  /// The first of the straight sides that the cell's entry sets; `Bottom` for none, a cell without an entry, or a
  /// level without a map.
  static Side GetDirection(Vec2i pos);
  /// The angle by which a picture drawn for a fall downwards is turned to show a fall towards `side`.
  static float AngleFor(Side side);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  /// The falling sides that a cell's entry gives, in the order the map appends them.
  static std::vector<Side> FallingSidesOf(const SlotExtension& entry);
  void ShowArrow(Slot& slot, Side side);
  void Forget();

  /// The record of the running level's map, while an extension that was set up from it lives.
  static inline RunLocal<std::optional<LevelExtensionInfo>> _info;

  std::vector<Side> _gravityMap;
  std::vector<Ref<Node>> _arrows;
  bool _initialized = false;
};

}  // namespace ember
