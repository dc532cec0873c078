#include "playtest/puzzle/level_bot.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/host/temporary_folder.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/puzzle_view.h"
#include "puzzle/board/session/session_info.h"

namespace ember::playtest {
namespace {

/// Five by five, with nothing falling in, and two moves: (2, 2) with (3, 2) lines up four red chips in the middle
/// column, but a wall stands between the two cells and the board refuses the swap, which the bot cannot see; (2, 2)
/// with (2, 3) lines up three. The goal is out of reach, so the level ends when its two moves are made.
constexpr const char* kWalledLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 2,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "extensions": [{"prefab": "puzzle/features/blockers/wall",
                  "cells": [{"coord": [3, 2], "parameters": [{"name": "v", "Float": 3}]}]}],
  "board": ["gybgy", "bgryb", "ybgrg", "gyrby", "bgryb"],
  "legend": {
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";

std::string WalledFolder(const TemporaryFolder& temporary) {
  const std::filesystem::path levels = std::filesystem::path(temporary.Path()) / "Level_Assets";
  std::filesystem::create_directories(levels);
  std::ofstream(levels / "level_1.json") << kWalledLevel;
  return temporary.Path();
}

TEST(LevelBot, CountsTheMovesThatTheBoardTookAndNotTheSwapsItRefused) {
  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {WalledFolder(resources)}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(1, 0);
  int swapsTried = 0;
  bot.beforeEachMove = [&] { ++swapsTried; };

  const GameResult result = bot.PlayToTheEnd();

  EXPECT_EQ(result.outcome, GameResult::Outcome::Lost) << result.detail;
  EXPECT_EQ(result.moves, 2);
  EXPECT_GT(swapsTried, result.moves) << "the board refused none of the bot's swaps, so this shows nothing";
}

}  // namespace
}  // namespace ember::playtest
