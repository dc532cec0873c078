/// Resolves the open colours of a level's working copy before its board is built, from the puzzle's seeded generator.
///
/// A chip whose "color" is `Unknown` (or missing) takes one of the level's colours: the board is coloured in a
/// checkerboard order, and a colour that would make a cell the middle of a line of three is avoided where possible.
/// Open colours of blocks, covers and modifiers are drawn freely. Last, chip and block colours go through the
/// session's colour mask. The caller bakes again while the result still holds a ready match; each bake starts again
/// from the colours that the design had before the first.
#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "puzzle/board/grid/side.h"
#include "puzzle/board/item_color.h"

namespace ember {

class LevelRule;
class Match3Root;
struct LevelDesign;
struct SlotSettings;

class Baker final {
 public:
  enum class GenerationType { AllUnkonwn = 0, EvenSlots = 1, OddSlots = 2, EvenFinal = 3 };

  /// The colours that open colours may take, in order, each with the colour that replaces it at the end.
  using ColorMask = std::vector<std::pair<ItemColor, ItemColor>>;
  /// The matchable colour of the chip next to a cell, by side.
  using Nears = std::array<std::optional<ItemColor>, SideExtension::AllSides.size()>;

  /// The puzzle root and the rule are only kept.
  Baker(Match3Root* match3Root, LevelDesign& design, LevelRule* rule, ColorMask colorMask);

  void Bake();

  /// `AllUnkonwn`, `EvenFinal`: the colours that match no straight neighbour, without drawing. `EvenSlots`,
  /// `OddSlots`: one colour drawn from those that would not sit between two matching neighbours (or from all).
  static std::vector<ItemColor> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                GenerationType type);

 private:
  struct OpenChip {
    SlotSettings* cell;
    std::vector<ItemColor> candidates;
  };

  void RecordColors();
  void RestoreColors();
  Nears NearColors(const SlotSettings& cell);
  void BakeChips(const std::vector<ItemColor>& colorSet);
  void BakeOtherContents(const std::vector<ItemColor>& colorSet);
  void ApplyMask();
  static long long Key(Vec2i position);

  Match3Root* _context;
  LevelDesign& _design;
  LevelRule* _rule;
  ColorMask _colorMask;
  /// The "color" of every content before the first bake, by cell and content; empty where there was none.
  std::vector<std::vector<std::optional<ItemColor>>> _original;
  bool _hasBaked = false;
  /// The design's cells by position, for the neighbour lookups of one bake; never walked.
  std::unordered_map<long long, SlotSettings*> _byPosition;
};

}  // namespace ember
