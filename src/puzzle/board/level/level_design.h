/// The authored description of one puzzle level: the board's size and cells, the level-wide features, the goals, the
/// move limit, the star scores, the colours and the chip table, and the templates of its rule, completion bonus and
/// character booster.
///
/// Records are authored data that play never writes back: a level in play works on a `Clone`, a deep copy that shares
/// only the templates with its source.
#pragma once

#include <map>

#include "puzzle/board/level/level_extension_info.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/generation/probability/chip_probability_info.h"

namespace ember {

class Area;
class Node;

struct LevelDesign {
  /// The board has at most this many cells on a side.
  static constexpr int kMaxSide = 9;

  LevelDesign();

  int Width() const { return fieldSize.x; }
  int Height() const { return fieldSize.y; }
  void SetWidth(int width) { fieldSize.x = width; }
  void SetHeight(int height) { fieldSize.y = height; }
  int ColorsCount() const { return static_cast<int>(colorsToGenerate.size()); }

  /// The logical board: `deepHeight` rows on a deep level.
  ember::Area Area() const;
  /// The window in play before any deep scrolling.
  ember::Area ActiveArea() const;

  /// A level-wide parameter; a missing one is appended.
  LevelParameter& operator[](std::string_view key) { return level_parameters::FindOrAdd(parameters, key); }
  std::vector<LevelParameter*> FindAllStartWith(std::string_view prefix) {
    return level_parameters::FindAllStartWith(parameters, prefix);
  }
  bool HasParameter(std::string_view name) const { return level_parameters::Has(parameters, name); }
  void RemoveParameter(std::string_view name);

  /// The authored cell at a position, or null.
  const SlotSettings* FindSlot(Vec2i position) const;

  /// The goal counters of a level's preview, made by the goal templates themselves, which take this record's goals.
  std::vector<Node*> GetGoals();

  LevelDesign Clone() const { return *this; }
  /// Star scores, parameters, the colour map and the rule take no part.
  bool operator==(const LevelDesign& other) const;
  /// A diagnostic line for tools: name, rule and goals.
  std::string ToString() const;

  /// The level's name: the catalogue's key and its file's name.
  std::string Name;
  TemplateRef<> bonus;
  /// For authoring only.
  std::map<int, ItemColor> colorMap;
  std::vector<ItemColor> colorsToGenerate;
  ember::LevelProbabilityInfo LevelProbabilityInfo;
  /// Chips to destroy to charge the character booster; 0 takes the booster's own amount.
  int CumulitiveAmount = 0;
  TemplateRef<> CumulitiveBooster;
  int MaxStonesOnLevel = 40;
  int MaxCupcakeOnLevel = 10;
  bool deep = false;
  int deepHeight = 10;
  std::vector<LevelExtensionInfo> extensions;
  Vec2i fieldSize{kMaxSide, kMaxSide};
  int firstStarScore = 100;
  std::vector<LevelGoalInfo> goals;
  bool hasCumulitiveBooster = false;
  int movesCount = 30;
  LevelParameters parameters;
  /// For authoring only.
  std::string path;
  int secondStarScore = 200;
  /// The cells in play; a cell that is not listed is not part of the board.
  std::vector<SlotSettings> slots;
  int thirdStarScore = 300;
  /// The template of the level's rule.
  TemplateRef<> type;
  bool IsHard = false;
};

}  // namespace ember
