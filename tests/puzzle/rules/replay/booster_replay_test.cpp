#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/graphics/hit_shape.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_data.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "support/game/refilled_level.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kPatience = 60;

/// The slingshot's lesson, as the level that unlocks it gives it: the dialogue lifts the booster's button above the
/// dimmed board, the player presses it, and strikes the one cell that the lesson leaves open.
constexpr const char* kLessonDialogue =
    R"([{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
  "<dialogue><ActionDialog text_token=\"sling_intro\" indexBoosterUse=\"1\" disactive_black_per_hide=\"0\" align=\"1\"/><ActionLimitInteraction slots=\"(4, 3)\"/><ActionDialog text_token=\"sling_use\" wait_booster_action=\"1\" align=\"1\"/><ActionLimitInteraction disable=\"1\"/></dialogue>"}]}])";
constexpr int kMoves = 20;

/// The puzzle scene teaches the slingshot on level 4.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "plain"}, {"Number": 2, "Name": "plain"}, {"Number": 3, "Name": "plain"},
  {"Number": 4, "Name": "lesson"}]})";

constexpr Vec2i kStruckCell{4, 3};
constexpr const char* kReplayName = "lesson";

/// What a game that takes the slingshot's lesson on level 4 left behind.
struct RecordedLesson {
  std::vector<double> draws;
  std::string board;
  float until = 0;
};

/// Every value that the puzzle's generator draws while it lives.
class DrawLog final : public Object {
 public:
  DrawLog() {
    M3Random::ValueGenerated->Add(this, [this](double value) { values.push_back(value); });
  }

  std::vector<double> values;
};

class BoosterReplay : public TownTest {
 public:
  BoosterReplay() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/lesson.json", RefilledLevel("lesson", kMoves, kLessonDialogue));
    AddResource("Level_Assets/plain.json", RefilledLevel("plain", kMoves));
  }

  static RunTimeData& Hub() { return *RunTimeData::SharedInstance(); }
  static ReplayManager& Replays() { return *Hub().ReplayManager; }
  static bool IsWaitingForMove() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    SessionInfo* session = hub ? hub->Current() : nullptr;
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !hub->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  }
  static int SlingshotUses() { return Hub().BoosterAssistant->boostersUsageOnLvlInfo.at("Slingshot"); }

  /// Each cell with what lies on it.
  static std::string DescribeBoard() {
    std::string text = fmt::format("score {}\n", Hub().Current()->GetScore());
    for (const auto& [cell, ref] : Hub().SlotManager->All) {
      const Slot* slot = ref.Get();
      const AChip* chip = slot ? slot->Chip() : nullptr;
      if (!chip) continue;
      const auto* colored = dynamic_cast<const IColored*>(chip);
      text += fmt::format("({},{}) {}:{}\n", cell.x, cell.y, chip->GetNode().name,
                          colored ? static_cast<int>(colored->Color()) : -1);
    }
    return text;
  }

  /// Where a finger touches the cell.
  static Vec2 CellOnScreen(Vec2i cell) {
    const Node& node = Hub().SlotManager->GetSlot(cell)->GetNode();
    const HitShape* shape = node.GetInChildren<HitShape>();
    const Vec3 world = shape ? shape->GetNode().ToWorld(Vec3(shape->offset, 0)) : node.Position();
    for (const OrthoCamera* camera : OrthoCamera::All()) {
      if (!camera->isOffscreen && camera->Sees(node.layer)) return camera->WorldToScreen(Vec2(world));
    }
    throw std::runtime_error("no camera sees the board");
  }

  /// Plays level 4 up to the end of its lesson, and keeps the recording under `kReplayName`.
  void RecordLesson(RecordedLesson& lesson) {
    EnterTown();
    Contexts::SetMatch3Level(4);
    DrawLog draws;
    PlayLevel();
    TapNode("DialogueFront/SlingshotBooster");
    ASSERT_TRUE(WaitFor([] { return Hub().BoosterAssistant->CurrentLogic() != nullptr; }, kPatience));
    Wait(0.5);
    Tap(CellOnScreen(kStruckCell));
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove() && !Scenes().FindNode("DialogueFront/Bubble/Box"); }, kPatience))
        << "the lesson never ended";
    ASSERT_EQ(SlingshotUses(), 0) << "the lesson's strike is free";
    lesson = {.draws = draws.values, .board = DescribeBoard(), .until = Replays().GameTimer()};
    platform.files.Write(ReplayData::ReplaysPath() + "/" + kReplayName, Replays().GetCurrentRecord());
  }

  /// A player on level 1 watches the recording up to the point where it ended.
  void PlayBack(const RecordedLesson& lesson, std::vector<double>& draws) {
    Contexts::SetMatch3Level(1);
    Prefs().SetString(M3Paths::LoadingReplayKey, kReplayName);
    DrawLog log;
    PlayLevel();
    ASSERT_TRUE(Replays().IsReplaying());
    EXPECT_EQ(LevelAssistant::NumberInPlay(), 4);
    // Playing time is counted in ticks, so the playback stands where the recording ended in the same tick of its own.
    ASSERT_TRUE(WaitFor([&] { return Replays().GameTimer() >= lesson.until; }, kPatience));
    EXPECT_FALSE(Replays().IsReplaying()) << "every recorded action was played";
    draws = log.values;
  }

  void PlayLevel() {
    Wait(1);
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
  }
};

// The lesson of a level depends on the level's number and on whether the player has been taught the booster. The
// replay is played by a player on another level who has been taught it since, so the playback must still give the
// recorded level's lesson, or the recorded press on the booster finds it locked, the strike never comes and the
// playback draws less than the recording.
TEST_F(BoosterReplay, AGameThatUsesTheBoosterOfItsLessonPlaysBackAlikeForAPlayerOnAnotherLevel) {
  RecordedLesson lesson;
  ASSERT_NO_FATAL_FAILURE(RecordLesson(lesson));
  Restart();
  EnterTown();
  std::vector<double> draws;
  ASSERT_NO_FATAL_FAILURE(PlayBack(lesson, draws));
  EXPECT_EQ(draws, lesson.draws);
  EXPECT_EQ(DescribeBoard(), lesson.board);
  EXPECT_EQ(Contexts::Match3Level(), 1) << "the player's own level is left as it was";
}

// The lesson that a playback gives is taught to the recorded inventory, not to the player who watches it: the
// player's own stock and the record of taught boosters stay as they were, also once the lesson ends after the last
// recorded action has handed the level back.
TEST_F(BoosterReplay, ALessonThatAPlaybackFinishesTeachesThePlayerNothing) {
  RecordedLesson lesson;
  ASSERT_NO_FATAL_FAILURE(RecordLesson(lesson));
  // The player who watches has never been taught the slingshot.
  platform.files.Remove(Paths::BoosterTutorDataFilePath());
  Restart();
  EnterTown();
  const auto own = [] {
    return contexts().playerData.boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER, 0, false);
  };
  ASSERT_FALSE(own()->IsUnlocked);
  const int stock = own()->Amount.Data();
  std::vector<double> draws;
  ASSERT_NO_FATAL_FAILURE(PlayBack(lesson, draws));
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove() && !Scenes().FindNode("DialogueFront/Bubble/Box"); }, kPatience))
      << "the lesson never ended";
  EXPECT_FALSE(own()->IsUnlocked);
  EXPECT_EQ(own()->Amount.Data(), stock) << "the lesson's gift belongs to the lent stock";
  const BoosterTutorData saved = Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default());
  EXPECT_FALSE(saved.SlingshotBoosterUnlocked);

  Restart();
  EnterTown();
  EXPECT_FALSE(own()->IsUnlocked) << "after a restart";
}

}  // namespace
}  // namespace ember
