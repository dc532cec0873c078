#include "playtest/puzzle/level_bot.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/hit_test.h"
#include "engine/widgets/ui_image.h"
#include "foundation/time/server_time.h"
#include "platform/host/temporary_folder.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/puzzle_view.h"
#include "playtest/screen.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/buy_booster_popup.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember::playtest {
namespace {

using testing::HasSubstr;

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

/// Level 4, which teaches the slingshot: the lesson lifts it for a press and then opens (2, 2) alone for its shot, and
/// ends there, with no line up, so that the interface holds its touches as in play.
constexpr const char* kSlingshotLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_4", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
    "<dialogue><ActionDialog text_token=\"sling_intro\" indexBoosterUse=\"1\" disactive_black_per_hide=\"0\"/><ActionLimitInteraction slots=\"(2, 2)\"/></dialogue>"}]}],
  "board": ["gbyrg", "ybgby", "rgbyg", "gyrgb", "bgyry"],
  "legend": {
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";
constexpr Vec2i kSlingshotTarget{2, 2};

std::string FolderWithLevel(const TemporaryFolder& temporary, const std::string& name, const char* level) {
  const std::filesystem::path levels = std::filesystem::path(temporary.Path()) / "Level_Assets";
  std::filesystem::create_directories(levels);
  std::ofstream(levels / (name + ".json")) << level;
  return temporary.Path();
}

std::string WalledFolder(const TemporaryFolder& temporary) {
  return FolderWithLevel(temporary, "level_1", kWalledLevel);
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

TEST(LevelBot, ClosesABoostersOfferThatCoversTheBoard) {
  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {WalledFolder(resources)}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(1, 0);
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, 30));
  // As a touch on a booster with an empty stock does.
  BuyBoosterPopup* offer = Scenes().FindFirst<BuyBoosterPopup>(Among::All);
  BoosterButton* booster = Scenes().FindFirst<BoosterButton>(Among::All);
  ASSERT_TRUE(offer && booster);
  offer->SetBooster(*booster);
  offer->Show();
  ASSERT_TRUE(game.WaitFor([] { return Scenes().FindNode("BuyBooster/Frame/Close") != nullptr; }, 30));

  const GameResult result = bot.PlayToTheEnd();

  EXPECT_EQ(result.outcome, GameResult::Outcome::Lost) << result.detail;
  EXPECT_EQ(result.moves, 2);
}

TEST(LevelBot, ABoardThatStaysBusySaysWhatHoldsIt) {
  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {WalledFolder(resources)}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(1, 0);
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, 30));
  // Something that never lets go of gravity: the first match of the game leaves the board busy for good.
  LevelRule& rule = RunningSession()->Rule();
  RunTimeData::SharedInstance()->RuntimeContentManager->AddContentToGravityLocker(rule);

  const GameResult result = bot.PlayToTheEnd();

  EXPECT_EQ(result.outcome, GameResult::Outcome::Stuck) << result.detail;
  EXPECT_THAT(result.detail, HasSubstr("busy for 60 s: mode Gravity; gravity held by MatchThreeSwapRule; routines: "));
  EXPECT_THAT(result.detail, HasSubstr("LevelRule::Run on MatchThreeSwapRule waits for a condition"));
}

TEST(LevelBot, AimsALessonsBoosterOnlyWhereAFingerWouldReachTheCell) {
  TemporaryFolder resources;
  Playthrough game{
      {.extraResourceFolders = {FolderWithLevel(resources, "level_4", kSlingshotLevel)}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(4, 0);
  ASSERT_TRUE(game.WaitFor([] { return ReadDialogue().liftedBooster != nullptr; }, 30)) << "no slingshot to press";
  game.Wait(0.5);
  game.Tap(TouchPoint(*ReadDialogue().liftedBooster));
  ASSERT_TRUE(game.WaitFor([] { return !ReadDialogue().boosterTargets.empty() && !*Dialogue::InteractiveGUI; }, 30))
      << "the slingshot never waited for its shot";

  // An image of the interface over the whole board, the open cell included, takes the finger there, and the board
  // would never get the shot.
  Node& front = Node::Create("Front");
  front.Add<Canvas>();
  Node& cover = Node::Create("Cover", &front);
  cover.Add<UiImage>();
  cover.SetSize({10000, 10000});
  game.Tick();
  ASSERT_EQ(InterfaceAt(ScreenCenter(CellNode(kSlingshotTarget))), &cover);

  EXPECT_THAT([&] { (void)bot.PlayToTheEnd(); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("is covered by /Front/Cover")));
}

// A game saved by a process whose clock had run further on waits for its next life that far ahead: the bot stays away
// until the life has come, and not only for the hours that would refill the lives on one clock.
TEST(LevelBot, WaitsAwayUntilALifeDueFarAheadHasCome) {
  Playthrough game{{.leavesStoryOut = true}};
  LevelBot bot(game);
  bot.EnterTown();
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  player.ReplaceLives(SafeInt(0));
  constexpr int kHoursAhead = 10;
  player.livesCooldown().etaTime = ServerTime::SharedInstance()->Now() + TimeSpan::FromHours(kHoursAhead);
  game.Tick();
  ASSERT_EQ(player.lives().value.Data(), 0);

  bot.WaitForLives();

  EXPECT_GT(player.lives().value.Data(), 0);
  EXPECT_EQ(game.Errors(), 0);
}

// Level 8 teaches the glove, and the hammer of level 6 sits in the bar beside it. A hammer chosen while the lesson
// waits for the glove would take the board, and the lesson, which still waits, would hold it for good.
TEST(LevelBot, ABoosterLessonLeavesTheOtherBoostersOfTheBarShut) {
  Playthrough game{{.leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(6, 0);
  ASSERT_EQ(bot.PlayToTheEnd().outcome, GameResult::Outcome::Won);
  game.Restart();
  bot.EnterTown();
  bot.StartLevel(8, 0);
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, 30));
  ASSERT_NE(Scenes().FindNode("DialogueFront/GloveBooster"), nullptr);

  game.Tap(ScreenCenter(ActiveNode("Bar/ZivaverBooster")));
  game.Wait(15);
  const UiButton& glove = ActiveNode("DialogueFront/GloveBooster").Require<UiButton>();
  EXPECT_TRUE(glove.IsUsable());
  EXPECT_EQ(CurrentLevelState(), LevelState::WaitingForMove);
  const GameResult result = bot.PlayToTheEnd();
  EXPECT_NE(result.outcome, GameResult::Outcome::Stuck) << result.detail;
}

}  // namespace
}  // namespace ember::playtest
