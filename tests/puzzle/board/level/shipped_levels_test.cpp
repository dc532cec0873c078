// The levels that ship: each can be found by its number, read, and played.
#include <set>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/core/engine_log.h"
#include "foundation/config/game_config_manager.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/glass.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/anti_gravitation.h"
#include "puzzle/features/mechanics/slot_transformation_modifier.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

constexpr std::string_view kGenerator = "SlotGenerator";
constexpr std::string_view kPuzzleScene = "scenes/Match3.json";

/// The names of the puzzle catalogue's templates, by which cells name their contents.
std::set<std::string> CatalogueNames() {
  std::set<std::string> names;
  for (const Json& node : BuiltInAssets().ReadJson(kPuzzleScene).At("nodes").AsArray()) {
    const Json* behaviours = node.Find("behaviours");
    const Json* content = behaviours ? behaviours->Find("Content") : nullptr;
    if (!content) continue;
    for (const Json& item : content->At("AllItems").AsArray()) {
      names.insert(TemplateRef<>(item.At("item").AsString()).Root().name);
    }
  }
  return names;
}

/// The contents of that name that the level's cells start with.
int AuthoredCount(const LevelDesign& design, std::string_view name) {
  int count = 0;
  for (const SlotSettings& slot : design.slots) {
    count += static_cast<int>(
        std::ranges::count_if(slot.Content, [name](const SlotContent& content) { return content.name == name; }));
  }
  return count;
}

bool HasExtension(const LevelDesign& design, std::string_view name) {
  return std::ranges::any_of(design.extensions, [name](const LevelExtensionInfo& extension) {
    return extension.prefab && extension.prefab.Root().name == name;
  });
}

/// The step by which a chip of the cell falls: down, or the first side that the level's gravity map sets for it.
Vec2i GravityOf(const LevelDesign& design, Vec2i cell) {
  for (const LevelExtensionInfo& extension : design.extensions) {
    if (!extension.prefab || !extension.prefab.Root().Get<AntiGravitation>()) continue;
    const SlotExtension* entry = extension.GetSlot(cell);
    for (const auto& [name, step] : {std::pair{"Right", Vec2i{1, 0}}, std::pair{"Top", Vec2i{0, 1}},
                                     std::pair{"Left", Vec2i{-1, 0}}, std::pair{"Bottom", Vec2i{0, -1}}}) {
      const LevelParameter* side = entry ? level_parameters::Find(entry->parameters, name) : nullptr;
      if (side && side->Bool()) return step;
    }
  }
  return {0, -1};
}

/// The cells that the level's teleports lead to.
std::set<std::pair<int, int>> TeleportExits(const LevelDesign& design) {
  std::set<std::pair<int, int>> exits;
  for (const SlotSettings& slot : design.slots) {
    const SlotContent* teleport = slot.GetSlotContent("Teleport");
    const LevelParameter* target = teleport ? level_parameters::Find(teleport->parameters, "target") : nullptr;
    if (target) exits.insert({target->Coordinate.x, target->Coordinate.y});
  }
  return exits;
}

/// The chips that fall are those of the level's colours alone. An entry without weight only keeps a number of its
/// chips on the board, of a colour of the level.
void ExpectFallingChipsOfItsColours(const LevelDesign& design) {
  const auto isOfTheLevel = [&design](int color) {
    return std::ranges::find(design.colorsToGenerate, static_cast<ItemColor>(color)) != design.colorsToGenerate.end();
  };
  for (const ChipProbabilityInfo& entry : design.LevelProbabilityInfo.Probabilities) {
    bool weighed = false;
    bool limited = false;
    for (int color = 0; color < ChipProbabilityInfo::kColorCount; ++color) {
      weighed = weighed || entry.WeightAt(color) > 0;
      limited = limited || (isOfTheLevel(color) && (entry.MinAt(color) > 0 || entry.MaxAt(color) > 0));
    }
    for (int color = 0; weighed && color < ChipProbabilityInfo::kColorCount; ++color) {
      EXPECT_EQ(entry.WeightAt(color) > 0, isOfTheLevel(color)) << entry.ChipName << ", colour " << color;
    }
    EXPECT_TRUE(weighed || limited) << entry.ChipName;
  }
}

/// Expects each goal to ask for something, and returns how many chips and contents the goals take in all.
int ExpectGoalsAndCountTaken(const LevelDesign& design) {
  int collected = 0;
  for (LevelGoalInfo goal : design.goals) {
    // A goal of contents asks for a number of them, or for all of them on the board.
    if (const auto* contents = goal.prefab.Root().Get<CollectionGoal>()) {
      if (!contents->toDestroyAllTargets) {
        EXPECT_GE(goal.GetCountToCollect(-1), 1);
      }
      // All of them on the board are as many as the board starts with.
      const int onBoard =
          contents->toDestroyAllTargets && contents->target ? AuthoredCount(design, contents->target.Root().name) : 0;
      collected += std::max(onBoard, goal.GetCountToCollect(-1));
      continue;
    }
    // Bring so many ingredients down; lead every bee of the level's ways to its flower.
    if (goal.prefab.Root().Get<IngredientsGoal>()) {
      EXPECT_GE(goal[IngredientsGoal::targetCount_parameter].Int(), 1);
      collected += goal[IngredientsGoal::targetCount_parameter].Int();
      continue;
    }
    if (goal.prefab.Root().Get<MovingWayGoal>()) {
      const int ways = MovingWayGoal::CountMovingWaysForGoalInfo(design.extensions);
      EXPECT_GE(ways, 1);
      collected += ways;
      continue;
    }
    // Every treasure is to be freed; so many cells of carpet are to be laid.
    if (goal.prefab.Root().Get<FreeTreasureGoal>()) {
      collected += FreeTreasureGoal::CountGoalInfo(design.extensions);
      EXPECT_GE(FreeTreasureGoal::CountGoalInfo(design.extensions), 1);
      continue;
    }
    if (goal.prefab.Root().Get<CarpetGoal>()) {
      EXPECT_GE(goal.GetCountToCollect(-1), 1);
      collected += goal.GetCountToCollect(-1);
      continue;
    }
    const int colors = goal.GetCountToCollect(-1);
    EXPECT_GE(colors, 1);
    EXPECT_LE(colors, design.ColorsCount());
    for (int index = 0; index < colors; ++index) {
      EXPECT_GT(goal.GetCountToCollect(index), 0) << index;
      collected += goal.GetCountToCollect(index);
    }
  }
  return collected;
}

/// A cell with no cell up its gravity is refilled only by a generator of its own, or by a teleport that ends there.
void ExpectEveryCellFed(const LevelDesign& design) {
  const std::set<std::pair<int, int>> exits = TeleportExits(design);
  for (const SlotSettings& slot : design.slots) {
    if (design.FindSlot(slot.Position - GravityOf(design, slot.Position))) continue;
    if (exits.contains({slot.Position.x, slot.Position.y})) continue;
    EXPECT_TRUE(slot.HasContent(kGenerator)) << slot.Position.x << ", " << slot.Position.y;
  }
}

class ShippedLevels : public GameTest {
 public:
  static const LevelsAssetDecompose& Catalogue() { return LevelsAssetDecompose::BuiltIn(); }

  /// Each level of the catalogue, with its number.
  static std::vector<std::pair<int, std::shared_ptr<LevelDesign>>> Levels() {
    std::vector<std::pair<int, std::shared_ptr<LevelDesign>>> levels;
    for (int index = 0; index < static_cast<int>(Catalogue().Levels.size()); ++index) {
      levels.emplace_back(Catalogue().Levels[index].Number, Catalogue().GetDesign(index));
    }
    return levels;
  }
};

TEST_F(ShippedLevels, AreNumberedFromOneAndEndBeforeTheLevelBlock) {
  const std::vector<LevelProps>& entries = Catalogue().Levels;
  ASSERT_FALSE(entries.empty());
  for (int index = 0; index < static_cast<int>(entries.size()); ++index) {
    EXPECT_EQ(entries[index].Number, index + 1);
    EXPECT_TRUE(LevelsAssetDecompose::IsSafeLevelName(entries[index].Name)) << entries[index].Name;
    const std::shared_ptr<LevelDesign> design = Catalogue().GetDesign(index);
    ASSERT_NE(design, nullptr) << entries[index].Name;
    EXPECT_EQ(design->Name, entries[index].Name);
    EXPECT_EQ(design->IsHard, entries[index].isHard) << entries[index].Name;
  }
  // The town lets the player start every level below the block, and no other.
  EXPECT_EQ(AssetRef<GameConfigManager>("config/GameConfig")->Match3LevelBlock(), Catalogue().LastLevelNumber() + 1);
}

TEST_F(ShippedLevels, HaveTheirColoursGoalsContentsAndAFeedForEveryColumn) {
  const std::set<std::string> catalogue = CatalogueNames();
  for (const auto& [number, design] : Levels()) {
    SCOPED_TRACE(design->Name);
    ASSERT_FALSE(design->colorsToGenerate.empty());
    ExpectFallingChipsOfItsColours(*design);
    ASSERT_FALSE(design->goals.empty());
    // Each chip that a goal takes scores a point, so a level that is won has its first star.
    EXPECT_LE(design->firstStarScore, ExpectGoalsAndCountTaken(*design));
    EXPECT_GT(design->movesCount, 0);
    for (const SlotSettings& slot : design->slots) {
      for (const SlotContent& content : slot.Content) EXPECT_TRUE(catalogue.contains(content.name)) << content.name;
    }
    ExpectEveryCellFed(*design);
  }
}

// What a level asks of its contents is within what they can be: their layers, colours and what boxes hold. A content
// that is asked for more says so and makes do, so the level's author hears of it here.
TEST_F(ShippedLevels, BuildTheirBoardsWithoutAWarning) {
  std::vector<std::string> warnings;
  bool isBuilding = false;
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) {
    if (isBuilding && line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  StartClock();
  InjectConfiguration();
  for (const auto& [number, design] : Levels()) {
    SCOPED_TRACE(design->Name);
    warnings.clear();
    isBuilding = false;
    contexts().playerData.ReplaceCurrentMatch3Level(number);
    LoadScene("Match3");
    // From the level's start, when its board begins to be built.
    Project::OnLevelStart->Add(&listening, [&isBuilding] { isBuilding = true; });
    ASSERT_TRUE(WaitFor(
        [] {
          const RunTimeData* hub = RunTimeData::SharedInstance();
          const SessionInfo* session = hub ? hub->Current() : nullptr;
          return session && session->Rule().IsLevelCreated();
        },
        30));
    EXPECT_TRUE(isBuilding);
    EXPECT_THAT(warnings, testing::IsEmpty());
  }
}

// The cells that move after a move leave every place that they leave to another of them.
TEST_F(ShippedLevels, MoveTheirCellsInClosedLoops) {
  for (const auto& [number, design] : Levels()) {
    SCOPED_TRACE(design->Name);
    std::vector<SlotTransformationDescription> rules;
    for (const SlotSettings& slot : design->slots) {
      const SlotContent* modifier = slot.GetSlotContent(SlotTransformationModifier::kName);
      if (!modifier) continue;
      const LevelParameter* text = level_parameters::Find(modifier->parameters, SlotTransformationModifier::kParameter);
      ASSERT_NE(text, nullptr) << slot.Position.x << ", " << slot.Position.y;
      rules.push_back(SlotTransformationDescription::Read(text->Text, design->Name));
      rules.back().Target = slot.Position;
    }
    for (int move = 1; move <= design->movesCount && !rules.empty(); ++move) {
      std::multiset<std::pair<int, int>> left;
      std::multiset<std::pair<int, int>> reached;
      for (SlotTransformationDescription& rule : rules) {
        const auto due = SlotTransformationModifier::GetTransformForTurn(rule, move);
        if (!due) continue;
        left.insert({rule.Target.x, rule.Target.y});
        reached.insert({due->NextSlot.x, due->NextSlot.y});
        EXPECT_NE(design->FindSlot(due->NextSlot), nullptr) << "move " << move;
      }
      EXPECT_EQ(left, reached) << "move " << move;
    }
  }
}

TEST_F(ShippedLevels, HoldTheirBlockersWithinTheirRules) {
  for (const auto& [number, design] : Levels()) {
    SCOPED_TRACE(design->Name);
    // Curtains take their bands from their extension, and the animals their turns from theirs.
    EXPECT_TRUE(AuthoredCount(*design, "Curtain") == 0 || HasExtension(*design, "CurtainExtension"));
    EXPECT_TRUE(AuthoredCount(*design, "BlockingAnimalBlock") == 0 || HasExtension(*design, "BlockingAnimalExtension"));
    // A box throws its contents only where its extension finds them a place.
    EXPECT_TRUE(AuthoredCount(*design, "BoxBlock") == 0 || HasExtension(*design, "BoxBlockExtension"));
    for (SlotSettings slot : design->slots) {
      for (SlotContent& content : slot.Content) {
        SCOPED_TRACE(fmt::format("{} at ({}, {})", content.name, slot.Position.x, slot.Position.y));
        if (content.name == "Curtain") {
          // A line of one to nine cells.
          const Vec2i size = content.RectangularSize();
          EXPECT_TRUE(std::abs(size.x) == 1 || std::abs(size.y) == 1);
          EXPECT_TRUE(size.x != 0 && size.y != 0 && std::abs(size.x) <= 9 && std::abs(size.y) <= 9);
        }
        if (content.name == "Glass" || content.name == "StoneChip") {
          const int layers = content["layer"].Int();
          EXPECT_GE(layers, 1);
          EXPECT_LE(layers, 3);
        }
        if (content.name == "CrateBlock") {
          // Matches of a colour that never falls could not wear it down.
          EXPECT_TRUE(std::ranges::find(design->colorsToGenerate, content["color"].ItemColor) !=
                      design->colorsToGenerate.end());
        }
        if (content.name == "Glass") {
          // Glass stands only where a goal asks for it.
          const Glass& glass = *TemplateRef<Glass>("puzzle/features/blockers/glass");
          EXPECT_TRUE(std::ranges::any_of(design->goals, [&glass](const LevelGoalInfo& goal) {
            const auto* kind = goal.prefab.Root().Get<ALevelGoal>();
            return kind && glass.IsCompatibleWithGoal(*kind);
          }));
        }
      }
    }
  }
}

}  // namespace
}  // namespace ember
